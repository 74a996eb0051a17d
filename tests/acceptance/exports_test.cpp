// The sheet of a new tank exported in each format as a user does it: the sheet previewed
// from the results, File > Export > (format), a name typed in the save dialog. Each file
// is written whole, in its format, and a text format carries the job's ID. A second new
// job waits at its conditions during the exports and is exported after: each file holds
// its own job only.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>

namespace {

struct Format {
    const char* name;  // of the menu command mnuExport<name>
    const char* ext;
    QByteArray signature;
    bool text;  // a text format: the job's ID is found as the format writes it
};

// clang-format off
const Format kFormats[] = {
    {"PDF", "pdf", "%PDF-", false},
    {"TIFF", "tif", QByteArray("II*\0", 4), false},
    {"HTML", "htm", "<!DOCTYPE html>", true},
    {"Excel", "xlsx", "PK\x03\x04", false},
    {"RTF", "rtf", "{\\rtf1", true},
    {"Text", "txt", "", true},
};
// clang-format on

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the process has mapped a library of that name.
bool mapped(const char* library) {
    return fileBytes(QStringLiteral("/proc/self/maps")).contains(library);
}

// The job's ID as a text format writes it.
QByteArray written(const Format& f, const QString& jobId) {
    QString s = jobId;
    if (QByteArray(f.name) == "HTML") s = s.toHtmlEscaped();
    return s.toUtf8();
}

}  // namespace

class ExportsTest : public QObject {
    Q_OBJECT
private slots:
    void everyExportOfASheetWithAnotherJobOpenBeside() {
        TestFixture fx;
        const QString jobA = "Hall & Annex", jobB = "Quarry Road Depot";
        QVERIFY(newtank::startJob(jobA, "Lindqvist Engineering"));
        QVERIFY(walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "Water"},
                                                          {"txtTotSysFluid", "500"},
                                                          {"txtSOTMin", "40"},
                                                          {"txtSOTMax", "180"},
                                                          {"txtSOPMin", "12"},
                                                          {"txtSOPMax", "30"}}));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        QVERIFY(walk::press("frmResults", "bttnPreview"));
        const auto tankA = newtank::storedTank(jobA + ".1");
        QVERIFY(tankA);
        const QString modelA = platform::textOf(*tankA, "ModelNo");
        QTRY_COMPARE(newtank::sheetShown(), QStringList({"rptSubmittal1", jobA, modelA, "1"}));

        // A second job, left at its hydropneumatic conditions.
        QVERIFY(newtank::startJob(jobB, "Lindqvist Engineering"));
        QVERIFY(walk::click("frmClassSelect", "cmdHYD"));
        QVERIFY(newtank::typeEntries("frmJobConditions",
                                     {{"txtTotSysFluid", "50"}, {"txtSOPMin", "40"}, {"txtSOPMax", "60"}}));

        // Each format of the sheet shown.
        QVERIFY(walk::activate("frmReportViewer"));
        const QDir out(fx.path("out"));
        QVERIFY(out.mkpath("."));
        // TIFF and Excel come with a module of their own, loaded by the first such export.
        QVERIFY(!mapped("libbrontavik_exportformats") && !mapped("libxlsxwriter"));
        for (const Format& f : kFormats) {
            const QString file = out.filePath(QStringLiteral("sheet-a.") + QLatin1String(f.ext));
            fx.prompter().fileAnswers.enqueue(file);
            QVERIFY(walk::menu(QStringLiteral("mnuExport") + QLatin1String(f.name)));
            const QByteArray bytes = fileBytes(file);
            QVERIFY2(bytes.size() > 100, f.name);
            QVERIFY2(bytes.startsWith(f.signature), f.name);
            if (f.text) {
                QVERIFY2(bytes.contains(written(f, jobA)), f.name);
                QVERIFY2(!bytes.contains(jobB.toUtf8()), f.name);
            }
        }
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(mapped("libbrontavik_exportformats"));

        // The second job goes on to its tank and sheet, exported as text and HTML.
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptKQ", "frmResults"));
        const auto tankB = newtank::storedTank(jobB + ".1");
        QVERIFY(tankB);
        QCOMPARE(platform::textOf(*tankB, "TankClass"), QString("KQ"));
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::menu("mnuPrintPreview"));
        QTRY_COMPARE(newtank::sheetShown(),
                     QStringList({"rptSubmittal1", jobB, platform::textOf(*tankB, "ModelNo"), "1"}));
        for (const Format& f : kFormats) {
            if (!f.text) continue;
            const QString file = out.filePath(QStringLiteral("sheet-b.") + QLatin1String(f.ext));
            fx.prompter().fileAnswers.enqueue(file);
            QVERIFY(walk::menu(QStringLiteral("mnuExport") + QLatin1String(f.name)));
            const QByteArray bytes = fileBytes(file);
            QVERIFY2(bytes.contains(written(f, jobB)), f.name);
            QVERIFY2(!bytes.contains(written(f, jobA)), f.name);
        }
        // The first job's files are as they were written.
        QVERIFY(fileBytes(out.filePath("sheet-a.txt")).contains(jobA.toUtf8()));
        QCOMPARE(newtank::tankCount(jobA), 1);
        QCOMPARE(newtank::tankCount(jobB), 1);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ExportsTest)
#include "exports_test.moc"
