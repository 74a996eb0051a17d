/*
 * Turns a report page's display list into line-oriented text and checks it against a stored
 * reference. dumpPage writes one header line with the page number and size, then one tab-separated
 * line per item whose tail depends on the item's kind; texts pass through masked(), and a text's
 * laid-out lines follow it, indented, only when nothing was masked. Every number goes through n(),
 * so tiny floating differences do not change the text. matchesReference either rewrites the
 * reference (update mode) or compares the dump with it, and on a mismatch saves the actual dump
 * under the build folder and names the first differing line.
 */
#include "support/pagedump.h"

#include "shell/version.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

using namespace reportkit;

namespace {

// Twips to one decimal, without a trailing ".0" and never "-0".
QString n(double v) {
    // Rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3.
    double r = std::round(v * 10.0) / 10.0;
    // A value such as -0.04 rounds to -0.0, which compares equal to 0; assigning 0 drops the sign
    // so "-0" is never printed.
    if (r == 0) r = 0;
    // Whole values print with no decimals (15.0 gives "15"), others with one ("12.3"); the
    // absolute value makes -2.5 also keep its decimal.
    return QString::number(r, 'f', std::fmod(std::abs(r), 1.0) == 0 ? 0 : 1);
}

// Written as "left,top widthxheight", e.g. "10,20 300x40.5".
QString rect(const QRectF& r) { return n(r.left()) + ',' + n(r.top()) + ' ' + n(r.width()) + 'x' + n(r.height()); }

QString quoted(QString t) {
    // Backslashes are doubled first, so the backslashes added for quotes and control characters
    // are not doubled again; line breaks become "\n", so each item stays on one dump line.
    t.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")).replace('\n', QStringLiteral("\\n"));
    t.replace('\r', QStringLiteral("\\r")).replace('\t', QStringLiteral("\\t"));
    return '"' + t + '"';
}

// The texts that move with the release or the day, and what the dump shows in their place.
QList<QPair<QString, QString>> masks() {
    const QDate today = QDate::currentDate();
    // Today's date is masked in both the short and the ISO form, and it is taken anew on every
    // call.
    return {{VersionNumber(), QStringLiteral("<version>")},
            {ReleaseDate(), QStringLiteral("<release date>")},
            {today.toString(QStringLiteral("M/d/yyyy")), QStringLiteral("<today>")},
            {today.toString(Qt::ISODate), QStringLiteral("<today>")}};
}

QString masked(const QString& text, bool* changed) {
    QString t = text;
    // The flag is only ever set, never cleared, so the caller must start it at false; an empty
    // mask text is skipped, so an empty version or release date masks nothing.
    for (const auto& [from, to] : masks())
        if (!from.isEmpty() && t.contains(from)) {
            t.replace(from, to);
            *changed = true;
        }
    return t;
}

QString font(const FontSpec& f, HAlign a) {
    // Left alignment adds nothing; only center and right are written after the family, size and
    // styles.
    QString s = f.family + ' ' + n(f.pointSize);
    if (f.bold) s += QStringLiteral(" bold");
    if (f.italic) s += QStringLiteral(" italic");
    if (f.underline) s += QStringLiteral(" underline");
    s += a == HAlign::Center ? QStringLiteral(" center") : a == HAlign::Right ? QStringLiteral(" right") : QString();
    return s;
}

// Solid lines add nothing; any other pen style is written as its enum number.
QString style(Qt::PenStyle s) { return s == Qt::SolidLine ? QString() : QStringLiteral(" style %1").arg(int(s)); }

// Colours and frames, where an item has them.
QString decoration(const DisplayItem& d) {
    QString s;
    // Lines, shapes and images are drawn with their line colour or their pixels, so a fore colour
    // is written only for the text kinds, and only when it is not black.
    if (d.kind != ItemKind::Line && d.kind != ItemKind::Shape && d.kind != ItemKind::Image && d.foreColor != Qt::black)
        s += QStringLiteral(" colour ") + d.foreColor.name();
    if (d.backColor.isValid()) s += QStringLiteral(" fill ") + d.backColor.name();
    if (d.border.any())
        s += QStringLiteral(" border %1%2%3%4 %5")
                 .arg(d.border.left ? "L" : "", d.border.top ? "T" : "", d.border.right ? "R" : "",
                      d.border.bottom ? "B" : "", n(d.border.weight));
    // Each part starts with a space; mid(1) drops the first one, and a tab joins the parts to the
    // head. No decoration adds nothing.
    return s.isEmpty() ? QString() : '\t' + s.mid(1);
}

}  // namespace

QString dumpPage(const Page& page) {
    QStringList out;
    out << QStringLiteral("page %1 %2x%3").arg(page.number).arg(n(page.size.width()), n(page.size.height()));
    for (const DisplayItem& d : page.items) {
        QString head = d.name + '\t' + itemKindName(d.kind) + '\t' + sectionKindName(d.section) + '\t' + rect(d.rect);
        switch (d.kind) {
        case ItemKind::Label:
        case ItemKind::Field:
        case ItemKind::CheckBox: {
            bool isMasked = false;
            const QString text = masked(d.text, &isMasked);
            head += '\t' + font(d.font, d.alignment);
            if (d.kind == ItemKind::CheckBox) head += d.checked ? QStringLiteral("\tchecked") : QStringLiteral("\tunchecked");
            head += '\t' + quoted(text) + decoration(d);
            out << head;
            // A masked text's lines would carry the release's widths: its frame is enough.
            if (!isMasked)
                for (const TextLine& l : d.lines) out << QStringLiteral("\t| ") + rect(l.rect) + '\t' + quoted(l.text);
            break;
        }
        case ItemKind::Line:
            out << head +
                       QStringLiteral("\t%1,%2 -> %3,%4 weight %5")
                           .arg(n(d.line.x1()), n(d.line.y1()), n(d.line.x2()), n(d.line.y2()), n(d.lineWeight)) +
                       style(d.lineStyle) + (d.lineColor != Qt::black ? ' ' + d.lineColor.name() : QString());
            break;
        case ItemKind::Shape:
            out << head + QStringLiteral("\tweight ") + n(d.lineWeight) + style(d.lineStyle) +
                       (d.lineColor != Qt::black ? ' ' + d.lineColor.name() : QString()) + decoration(d);
            break;
        case ItemKind::Image: {
            QString what = !d.vectorImage.isEmpty() ? QStringLiteral("vector")
                           : !d.image.isNull()
                               ? QStringLiteral("bitmap %1x%2").arg(d.image.width()).arg(d.image.height())
                               : QStringLiteral("no picture");
            // The picture's own rectangle is written only when there is a picture.
            if (!d.vectorImage.isEmpty() || !d.image.isNull()) what += QStringLiteral(" at ") + rect(d.imageRect);
            out << head + '\t' + what + decoration(d);
            break;
        }
        }
    }
    // The trailing newline makes the dump end as a saved reference file does, because the
    // comparison is exact.
    return out.join('\n') + '\n';
}

bool matchesReference(const QString& dump, const QString& relativePath, QString* why) {
    const QString reference = QStringLiteral(BRONTAVIK_SOURCE_DIR) + QStringLiteral("/tests/") + relativePath;
    // The texts are measured with Liberation Sans; another font would make every line differ.
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        *why = QStringLiteral("Liberation Sans is not installed (fonts-liberation2): the page cannot be compared.");
        return false;
    }
    // Update mode writes the reference and passes, so a whole run regenerates every reference;
    // QSaveFile replaces the file only on commit, so a failed write leaves the old reference as it
    // was.
    if (qEnvironmentVariableIntValue("BRONTAVIK_UPDATE_REFERENCES") == 1) {
        QDir().mkpath(QFileInfo(reference).absolutePath());
        QSaveFile f(reference);
        if (!f.open(QIODevice::WriteOnly) || f.write(dump.toUtf8()) < 0 || !f.commit()) {
            *why = QStringLiteral("cannot write ") + reference;
            return false;
        }
        qInfo("reference written: %s", qPrintable(reference));
        return true;
    }
    QFile f(reference);
    // A missing or unreadable reference reads as empty, which never equals a dump (a dump has at
    // least its page line), so it is reported as "no reference".
    const QString expected = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (expected == dump) return true;

    // Keep the whole actual page for a diff, beside the build's programs.
    const QString actual = QStringLiteral(BRONTAVIK_BUILD_BIN) + QStringLiteral("/references/") + relativePath;
    QDir().mkpath(QFileInfo(actual).absolutePath());
    QFile a(actual);
    if (a.open(QIODevice::WriteOnly)) a.write(dump.toUtf8());
    const QStringList want = expected.split('\n'), have = dump.split('\n');
    qsizetype i = 0;
    while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
    *why = (expected.isEmpty() ? QStringLiteral("no reference %1\n").arg(reference)
                               : QStringLiteral("line %1 differs from %2\n  expected: %3\n  actual:   %4\n")
                                     .arg(QString::number(i + 1), reference, want.value(i), have.value(i))) +
           QStringLiteral("the whole page: %1 (BRONTAVIK_UPDATE_REFERENCES=1 writes it as the reference)").arg(actual);
    return false;
}
