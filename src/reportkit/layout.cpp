/*
 * Gives the section and item kinds their printed names, and keeps an item's picture as either
 * pixels or SVG text, not both: each setter clears the other form, so the painter can test the
 * vector data first. Items are moved by their box, or a line by its end points. Items are found
 * within a section by name without regard to case.
 */
#include "reportkit/layout.h"

#include "platform/error.h"
#include "reportkit/svgcache.h"

#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>
#include <QImageReader>

namespace reportkit {

// A value outside the seven kinds falls out of the switch and gives an empty string.
QString sectionKindName(SectionKind kind) {
    switch (kind) {
    case SectionKind::ReportHeader: return QStringLiteral("ReportHeader");
    case SectionKind::PageHeader: return QStringLiteral("PageHeader");
    case SectionKind::GroupHeader: return QStringLiteral("GroupHeader");
    case SectionKind::Detail: return QStringLiteral("Detail");
    case SectionKind::GroupFooter: return QStringLiteral("GroupFooter");
    case SectionKind::PageFooter: return QStringLiteral("PageFooter");
    case SectionKind::ReportFooter: return QStringLiteral("ReportFooter");
    }
    return QString();
}

QString itemKindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label: return QStringLiteral("Label");
    case ItemKind::Field: return QStringLiteral("Field");
    case ItemKind::CheckBox: return QStringLiteral("CheckBox");
    case ItemKind::Line: return QStringLiteral("Line");
    case ItemKind::Shape: return QStringLiteral("Shape");
    case ItemKind::Image: return QStringLiteral("Image");
    }
    return QString();
}

void Item::loadPicture(const QString& path) {
    // exists and isFile together turn away a folder with error 53 before any reading is tried.
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw platform::Error(platform::kErrFileNotFound, QStringLiteral("File not found: '%1'").arg(path),
                              QStringLiteral("LoadPicture"));
    auto invalid = [&] {
        return platform::Error(481, QStringLiteral("Invalid picture: '%1'").arg(path), QStringLiteral("LoadPicture"));
    };
    QImageReader reader(path);
    // The format comes from QImageReader's look at the file; an SVG is read raw so that its text
    // can be kept as vectors.
    const QByteArray format = reader.format().toLower();
    if (format == "svg" || format == "svgz") {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw invalid();
        if (!setSvgPicture(f.readAll())) throw invalid();
        return;
    }
    QImage img = reader.read();
    if (img.isNull()) throw invalid();
    setPicture(img);
}

bool Item::setSvgPicture(const QByteArray& data, QSize natural) {
    // A null renderer means the text did not parse; the item is then left as it was.
    const std::shared_ptr<QSvgRenderer> renderer = parsedSvg(data);  // the painter finds it parsed
    if (!renderer) return false;
    // A given size wins, else the drawing's own; a drawing with no size of its own is refused.
    if (natural.isEmpty()) natural = renderer->defaultSize();
    if (natural.isEmpty()) return false;
    // Clearing the pixels leaves only one picture form set.
    picture = QImage();
    vectorPicture = data;
    vectorSize = natural;
    return true;
}

void Item::setPicture(const QImage& image) {
    picture = image;
    vectorPicture.clear();
    vectorSize = QSize();
}

void Item::moveTo(double newLeft, double newTop) {
    // A line moves by the offset of its first point, both ends alike: (100,200)-(400,200) moved to
    // (0,0) becomes (0,0)-(300,0). Its left and top stay as they were, since place draws lines
    // from x1..y2.
    if (kind == ItemKind::Line) {
        const double dx = newLeft - x1, dy = newTop - y1;
        x1 += dx, x2 += dx, y1 += dy, y2 += dy;
        return;
    }
    left = newLeft;
    top = newTop;
}

Item* Section::findItem(const QString& n) const {
    // The first item whose name matches without regard to case: "total" finds "Total".
    for (const auto& i : items)
        if (i->name.compare(n, Qt::CaseInsensitive) == 0) return i.get();
    return nullptr;
}

}  // namespace reportkit
