// The plain baselines of pdf_bench (plainpdf.h). Qt alone: a database connection of their
// own per run, their own queries, their own number formats, their own paging, and texts
// drawn with QPainter::drawText (which lays each text out and shapes it), a font or pen set
// only when it changes.
#include "plainpdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace plainpdf {

namespace {

// Everything is drawn in twips, 1440 to the inch. startPage scales the painter from the writer's
// 1200 dpi, so one twip is 1200 / 1440 ≈ 0.833 device units.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kHairline = 15.0;  // twips: a line weight of 1
// Letter paper is 11 in tall, and 11 × 1440 = 15840 twips. The 725 margin serves as the top, the
// bottom and the left offset x0.
constexpr double kPageHeight = 15840, kMargin = 725;

// Writes the file beside its place, synced, then puts it in place and syncs the folder.
void writeSynced(const QString& path, const QByteArray& bytes) {
    // The bytes first go to path + ".part". The rename runs only after every byte is written and
    // fsync succeeds, so path never holds a partly written PDF.
    const QString temp = path + QStringLiteral(".part");
    const QByteArray tempName = QFile::encodeName(temp);
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // write can take fewer bytes than asked, so the loop goes on from done. A return of 0 or -1
    // ends the loop with ok false.
    for (qint64 done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(tempName.constData(), QFile::encodeName(path).constData()) == 0;
    // The folder is synced so that the rename itself reaches the disk. Its result does not count
    // toward ok.
    if (const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A connection of the run's own to one file, gone with the object.
class Db {
public:
    // Each Db takes a fresh name from the shared counter (plainpdf-1, plainpdf-2, …), so the user
    // and catalog connections open together in schedulePdf without clashing.
    explicit Db(const QString& file) : name_(QStringLiteral("plainpdf-%1").arg(++count_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
    }
    // Queries made through query() must be destroyed before this runs. In listPdf and schedulePdf
    // they are declared after their Db in the same block, so they are destroyed first.
    ~Db() { QSqlDatabase::removeDatabase(name_); }
    QSqlQuery query(const QString& sql) {
        // Passing false returns the connection without opening it again. If the connection did not
        // open, prepare fails and says so on stderr.
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.setForwardOnly(true);
        if (!q.prepare(sql)) std::fprintf(stderr, "cannot prepare %s\n", qPrintable(sql));
        return q;
    }

private:
    static inline int count_ = 0;
    QString name_;
};

// A whole number with thousands separators and a unit; nothing for Null.
QString whole(const QVariant& v, const char* unit) {
    // For example, 1017.5 becomes "1,018 gal": qRound64 rounds the half away from zero, and the US
    // locale adds the comma.
    if (v.isNull()) return QString();
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(qRound64(v.toDouble())) + QString::fromUtf8(unit);
}

// A catalog figure as the user writes numbers (20, 50.5); text as it stands.
QString figure(const QVariant& v) {
    if (v.isNull()) return QString();
    bool number = false;
    // A value that converts to a number is written with up to 15 significant digits and no
    // trailing zeros, so "50.50" comes out as "50.5". Anything else passes through unchanged.
    const double d = v.toDouble(&number);
    return number ? QString::number(d, 'g', 15) : v.toString();
}

// Letter paper, drawn in twips.
class Pdf {
public:
    // The members are built in the order bytes_, buffer_, writer_, p_, because the painter needs
    // the writer and the writer needs the open buffer. Nothing reaches a file until finish.
    Pdf() : buffer_(&bytes_) {
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        // At 1200 dpi, with no margins, a Letter page is 8.5 × 1200 = 10200 by 13200 device units.
        writer_->setResolution(1200);
        writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        // The size is in painter units, which startPage makes twips, so 200 twips = 200 / 1440 in
        // = 10 pt.
        normal_.setPixelSize(200);  // 10 pt
        normal_.setHintingPreference(QFont::PreferNoHinting);
        normal_.setStyleStrategy(QFont::PreferOutline);
        bold_ = normal_;
        bold_.setWeight(QFont::Bold);
        p_.begin(writer_.get());
        startPage();
    }
    // Ending the painter and dropping the writer completes the PDF in bytes_ before the bytes are
    // written out. Nothing can be drawn after this.
    void finish(const QString& file) {
        p_.end();
        writer_.reset();
        buffer_.close();
        writeSynced(file, bytes_);
    }
    void newPage() {
        writer_->newPage();
        startPage();
    }
    void text(const QRectF& r, const QString& s, bool bold, Qt::Alignment align, bool framed = false) {
        const QFont& f = bold ? bold_ : normal_;
        // The font and pen are compared by address and set only when they change. font_ and pen_
        // start null, so the first text sets both.
        if (font_ != &f) p_.setFont(*(font_ = &f));
        pen(textPen_);
        // AlignTop is always added, so text hangs from the top of its rectangle whatever vertical
        // alignment the caller passes.
        p_.drawText(r, int(align | Qt::AlignTop), s);
        if (framed) {
            pen(framePen_);
            p_.drawRect(r);
        }
    }
    void line(const QLineF& l) {
        pen(rulePen_);
        p_.drawLine(l);
    }

private:
    void startPage() {
        p_.resetTransform();
        // This runs for each page, so every page draws in twips with antialiasing.
        p_.scale(writer_->resolution() / kTwipsPerInch, writer_->resolution() / kTwipsPerInch);
        p_.setRenderHint(QPainter::Antialiasing);
    }
    void pen(const QPen& p) {
        if (pen_ != &p) p_.setPen(*(pen_ = &p));
    }
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter p_;
    QFont normal_{QStringLiteral("Liberation Sans")}, bold_;
    const QPen textPen_{Qt::black}, framePen_{Qt::black, kHairline}, rulePen_{Qt::black, 3 * kHairline};
    const QFont* font_ = nullptr;
    const QPen* pen_ = nullptr;
};

// Where a report's bands go down the pages: the report header on the first page, the
// page header on each, a band moved to the next page when it would reach into the footer.
struct Bands {
    // These heights are the list report's section heights. schedulePdf changes only pageFooter.
    double reportHeader = 435, pageHeader = 660, groupHeader = 300, detail = 315, pageFooter = 300;
    std::function<void(Pdf&, double)> drawReportHeader, drawPageHeader, drawPageFooter;
    std::function<void(Pdf&, double, const QStringList&)> drawGroup, drawRow;
    // With -1, print never calls drawGroup, so a report without groups can leave it unset.
    int groupColumn = -1;  // the column whose change starts a group
};

void print(const Bands& b, const QList<QStringList>& rows, const QString& file) {
    Pdf out;
    // limit is the top of the footer band, for example 15840 − 725 − 300 = 14815 for the list.
    const double limit = kPageHeight - kMargin - b.pageFooter;
    double y = kMargin;
    bool body = false;
    const auto footer = [&] {
        if (b.drawPageFooter) b.drawPageFooter(out, kPageHeight - kMargin - b.pageFooter);
    };
    const auto band = [&](double height, const std::function<void(double)>& draw) {
        // While body is false, the first band after the headers stays on the first page whatever
        // its height. The 0.5 lets a band that ends exactly on the limit stay where it is.
        if (body && y + height > limit + 0.5) {
            footer();
            out.newPage();
            y = kMargin;
            // Later pages repeat only the page header, starting at the margin. The report header
            // appears once.
            b.drawPageHeader(out, y);
            y += b.pageHeader;
        }
        draw(y);
        y += height;
        body = true;
    };
    b.drawReportHeader(out, y);
    y += b.reportHeader;
    b.drawPageHeader(out, y);
    y += b.pageHeader;
    const QString* group = nullptr;
    for (const QStringList& row : rows) {
        // group points into rows, which outlive the loop, and a new group starts at each change of
        // the column. Rows must arrive sorted by that column, or one job shows up as several
        // groups.
        if (b.groupColumn >= 0 && (!group || *group != row[b.groupColumn])) {
            // A group header goes through band like a row, so it too can start a new page.
            band(b.groupHeader, [&](double top) { b.drawGroup(out, top, row); });
            group = &row[b.groupColumn];
        }
        band(b.detail, [&](double top) { b.drawRow(out, top, row); });
    }
    // Earlier footers are drawn by band just before each new page. Only the last page's footer is
    // drawn here.
    footer();
    out.finish(file);
}

void heading(Pdf& out, double left, double top, double width, const QString& s) {
    out.text(QRectF(left, top, width, 270), s, true, Qt::AlignHCenter, true);
}

}  // namespace

void listPdf(const QString& userFile, const QString& jobPattern, const QString& pdfFile) {
    QList<QStringList> rows;
    {
        Db user(userFile);
        // The rows are read inside this block, so the query and its Db are gone before drawing
        // starts.
        QSqlQuery q = user.query(QStringLiteral(
            "SELECT TankID, ModelNo, TankClass, TotSysVolume, SOPMin, SOPMax, SOTMin, SOTMax, JobID FROM tblJobData "
            "WHERE JobID LIKE ? ORDER BY JobID, TankNo"));
        // The pattern goes to LIKE as given, so any % or _ in it acts as a wildcard.
        q.addBindValue(jobPattern);
        q.exec();
        // For example, SOPMax 125 becomes "125 psi". Column 8 carries JobID and is used only to
        // form the groups.
        while (q.next())
            rows << QStringList{q.value(0).toString(),        q.value(1).toString(),        q.value(2).toString(),
                                whole(q.value(3), " gal"),    whole(q.value(4), " psi"),    whole(q.value(5), " psi"),
                                whole(q.value(6), "\u00B0F"), whole(q.value(7), "\u00B0F"), q.value(8).toString()};
    }
    static const char* const heads[] = {"Tag ID", "Model No.", "Application", "Volume", "Min", "Max", "Min", "Max"};
    const double x0 = kMargin;
    Bands b;
    b.groupColumn = 8;
    b.drawReportHeader = [x0](Pdf& out, double top) {
        out.text(QRectF(x0 + 90, top, 2250, 270), QStringLiteral("Tank List:"), true, Qt::AlignLeft);
        out.line(QLineF(x0 + 90, top + 360, x0 + 10530, top + 360));
    };
    b.drawPageHeader = [x0](Pdf& out, double top) {
        for (int i = 0; i < 8; ++i) heading(out, x0 + 90 + i * 1260, top + 360, 1260, QLatin1String(heads[i]));
    };
    b.drawGroup = [x0](Pdf& out, double top, const QStringList& row) {
        out.text(QRectF(x0 + 90, top, 4000, 270), row[8], true, Qt::AlignLeft);
    };
    b.drawRow = [x0](Pdf& out, double top, const QStringList& row) {
        for (int i = 0; i < 8; ++i)
            out.text(QRectF(x0 + 90 + i * 1260, top, 1260, 270), row[i], false, Qt::AlignHCenter);
    };
    // With the default footer of 300, this text's top is 15840 − 725 − 300 = 14815.
    b.drawPageFooter = [x0](Pdf& out, double top) {
        out.text(QRectF(x0, top, 10530, 180), QStringLiteral("Brontavik list"), false, Qt::AlignHCenter);
    };
    print(b, rows, pdfFile);
}

void schedulePdf(const QString& userFile, const QString& catalogFile, const QString& jobId, const QString& pdfFile) {
    struct Model {
        QString app, volume, diameter, height;
    };
    QList<QStringList> rows;
    {
        Db user(userFile), catalog(catalogFile);
        QSqlQuery tanks = user.query(QStringLiteral(
            "SELECT TankID, ModelNo, Qty, SOPMin, SOPMax, SOTMin, SOTMax, TagID01, TagID02, TagID03, TagID04, TagID05, "
            "TagID06, TagID07, TagID08, TagID09, TagID10 FROM tblJobData WHERE JobID = ? ORDER BY rowid"));
        tanks.addBindValue(jobId);
        tanks.exec();
        QSqlQuery modelQuery = catalog.query(
            QStringLiteral("SELECT App, TankVolume, TankOD, OAL FROM tblModelMaster WHERE ModelDscrptn = ?"));
        QHash<QString, Model> models;
        // A job ID of CONVERT, in any case and with surrounding spaces ignored, switches on the
        // conversion rule for the limits below.
        const bool conversion = jobId.trimmed().compare(QLatin1String("CONVERT"), Qt::CaseInsensitive) == 0;
        while (tanks.next()) {
            const QString tankId = tanks.value(0).toString(), modelNo = tanks.value(1).toString();
            // Each model number is looked up in the catalog once and kept, whatever the result. A
            // model that is not found gets empty texts.
            auto it = models.find(modelNo);
            if (it == models.end()) {
                Model m;
                modelQuery.bindValue(0, modelNo);
                if (modelQuery.exec() && modelQuery.next())
                    m = {modelQuery.value(0).toString(), whole(modelQuery.value(1), " gal"),
                         figure(modelQuery.value(2)), figure(modelQuery.value(3))};
                // finish releases the result so the same prepared query can be bound and run again
                // for the next model.
                modelQuery.finish();
                it = models.insert(modelNo, m);
            }
            const Model& m = *it;
            // The limits a tank of that application has: a conversion the minimum pressure, a
            // hydropneumatic tank its pressures, a glycol package its maximum, a shock arrestor none.
            const QString app = m.app.trimmed().toUpper();
            // For example: HYD gets both pressures but no temperatures, GMP gets the maximum
            // pressure only, ZQT gets nothing, and a conversion gets the minimum pressure only.
            const bool sopMin = conversion || (app != "ZQT" && app != "GMP");
            const bool sopMax = !conversion && app != "ZQT";
            const bool sot = !conversion && app != "ZQT" && app != "GMP" && app != "HYD";
            const QString limits[] = {
                sopMin ? whole(tanks.value(3), " psi") : QString(), sopMax ? whole(tanks.value(4), " psi") : QString(),
                sot ? whole(tanks.value(5), "\u00B0F") : QString(), sot ? whole(tanks.value(6), "\u00B0F") : QString()};
            const QVariant qty = tanks.value(2);
            // Qty is rounded and clamped to 0..32767, and a Null counts as 0, which lists no rows.
            // For example, 2.6 gives three rows.
            const long long units = qty.isNull() ? 0 : std::min(32767LL, std::max(0LL, qRound64(qty.toDouble())));
            for (int unit = 1; unit <= units; ++unit) {
                // Units 1 to 10 take TagID01 to TagID10, which are columns 7 to 16. A Null tag,
                // "-", or a unit past 10 gets tankId.unit instead, for example "Big Job.1.1".
                const QVariant tag = unit <= 10 ? tanks.value(6 + unit) : QVariant();
                const bool tagged = !tag.isNull() && tag.toString() != QLatin1String("-");
                rows << QStringList{tagged ? tag.toString() : tankId + QLatin1Char('.') + QString::number(unit),
                                    modelNo,
                                    m.app,
                                    m.volume,
                                    m.diameter,
                                    m.height,
                                    limits[0],
                                    limits[1],
                                    limits[2],
                                    limits[3]};
            }
        }
    }
    struct Column {
        double left, width;
        const char* heading;
    };
    // The columns sit edge to edge, each left plus width giving the next left (90 + 1440 = 1530).
    // The last column ends at 9270 + 810 = 10080.
    static const Column columns[] = {{90, 1440, "Tag ID"},  {1530, 1620, "Model No."}, {3150, 1170, "Application"},
                                     {4320, 900, "Volume"}, {5220, 810, "Dia"},        {6030, 810, "Ht/Len"},
                                     {6840, 810, "Min"},    {7650, 810, "Max"},        {8460, 810, "Min"},
                                     {9270, 810, "Max"}};
    const double x0 = kMargin;
    Bands b;
    // drawPageFooter is left unset here, so footer() draws nothing and the limit becomes 15840 −
    // 725 − 60 = 15055.
    b.pageFooter = 60;
    b.drawReportHeader = [x0, jobId](Pdf& out, double top) {
        out.text(QRectF(x0 + 90, top, 2250, 270), QStringLiteral("Tank Schedule for Job:"), true, Qt::AlignLeft);
        out.text(QRectF(x0 + 2340, top, 1710, 270), jobId, true, Qt::AlignLeft);
        out.text(QRectF(x0 + 9000, top, 1530, 270), QStringLiteral("Brontavik\u00AE"), true, Qt::AlignRight);
        out.line(QLineF(x0 + 90, top + 360, x0 + 10530, top + 360));
    };
    b.drawPageHeader = [x0](Pdf& out, double top) {
        // These spanning headings sit at top + 90, above the column headings drawn at top + 360.
        heading(out, x0 + 5220, top + 90, 1620, QStringLiteral("Dimensions"));
        heading(out, x0 + 6840, top + 90, 1440, QStringLiteral("Pressures"));
        heading(out, x0 + 8280, top + 90, 1440, QStringLiteral("Temperatures"));
        for (const Column& c : columns) heading(out, x0 + c.left, top + 360, c.width, QLatin1String(c.heading));
    };
    b.drawRow = [x0](Pdf& out, double top, const QStringList& row) {
        // Each row has ten texts, one for each entry in columns, and the index reads both.
        for (qsizetype i = 0; i < row.size(); ++i)
            out.text(QRectF(x0 + columns[i].left, top, columns[i].width, 270), row[i], false, Qt::AlignHCenter);
    };
    print(b, rows, pdfFile);
}

}  // namespace plainpdf
