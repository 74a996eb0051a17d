/*
 * Tests the error reporter. ErrorReportText builds a thirteen-line report joined by CR LF and
 * masks any configured secret. ReportError marks the status bar, closes the connections handed to
 * it and restores the cursor. It then shows the report in a single frmError window in the MDI
 * area, creating the main window first if none exists. The window's buttons copy the report and
 * open the support page and demo, and OK ends the program only for a report tagged as raised at
 * start-up. trapErrors turns a thrown error into a report, while ignoreErrors and a failed
 * rollback only log.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "probeforms.h"

#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/appstate.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QPushButton>

using platform::Forms;

// The expression inside noexcept is never evaluated; only the declared exception specification is
// checked.
static_assert(noexcept(ReportError(0, QString(), QString(), QString(), QString())),
              "the error reporter must never throw into the handler that called it");

namespace {
// The buttons sit under the form's body widget, so the lookup starts there.
QPushButton* button(frmError& f, const char* name) { return f.body()->findChild<QPushButton*>(name); }

// The log lines of the program's categories while it lives, with their info level turned on.
struct LogCapture {
    // Static so the captureless lambda installed as handler can append to it; cleared on each
    // construction so counts start at zero.
    static inline QStringList lines;  // "category: message"
    // The earlier handler, put back by the destructor so later tests log as before.
    QtMessageHandler previous;
    LogCapture() {
        lines.clear();
        // Enables info level for every category under the prefix so those lines reach the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("brontavik.*.info=true"));
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
            // Only the program's own categories are kept; other messages are dropped, not passed
            // on to the previous handler.
            if (QByteArray(c.category).startsWith("brontavik.")) lines << QString::fromUtf8(c.category) + ": " + m;
        });
    }
    ~LogCapture() {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
};
}  // namespace

class ErrorReporterTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, so one test's probes and report secrets do not carry into the next.
    void cleanup() {
        clearProbes();
        setReportSecrets({});
    }

    void reportHasItsThirteenLines() {
        // Built with false the fixture has no main window, as the start-up test below confirms;
        // the text function needs none.
        TestFixture fx(false);
        const QDateTime when(QDate(2026, 3, 4), QTime(17, 6, 7));
        // The 32-bit code has its top bit set, so the Error No. line prints it as a negative
        // signed decimal.
        const QString report = ErrorReportText(qint32(0x80040E4D), "Could not find file 'x'.", "0",
                                               "Brontavik database", "frmJobHeader.cmdNext_Click", when);
        // Lines are joined by CR LF with no break after the last, so splitting yields exactly
        // thirteen parts.
        QVERIFY(!report.endsWith("\r\n"));
        const QStringList lines = report.split("\r\n");
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QStringLiteral("ERROR MESSAGE"));
        QCOMPARE(lines[1], QStringLiteral("Version: 1.0.0"));
        QVERIFY(lines[2].startsWith("Date: "));
        QVERIFY2(lines[2].contains("17:06:07"), qPrintable(lines[2]));
        // The date is matched in the locale's short format, so the check holds under any locale.
        QVERIFY(lines[2].contains(QLocale().toString(when.date(), QLocale::ShortFormat)));
        QCOMPARE(lines[3], QStringLiteral("Error No. -2147217843"));
        QCOMPARE(lines[4], QStringLiteral("Desc: Could not find file 'x'."));
        QCOMPARE(lines[5], QStringLiteral("DLL: 0"));
        QCOMPARE(lines[6], QStringLiteral("System Source: Brontavik database"));
        QCOMPARE(lines[7], QStringLiteral("Code Source: frmJobHeader.cmdNext_Click"));
        QCOMPARE(lines[8], "Path: " + QDir::toNativeSeparators(platform::programFolder()));
        QCOMPARE(lines[9], QStringLiteral("File Description:Brontavik tank sizing and selection"));
        QCOMPARE(lines[10], "Instance:" + QString::number(QCoreApplication::applicationPid()));
        QCOMPARE(lines[11], QStringLiteral("PrevInstance:False"));
        QVERIFY(lines[12].startsWith("Other: "));
    }

    void emptySourceShowsTheCodeSourceTwice() {
        TestFixture fx(false);
        const QStringList lines = ErrorReportText(5, "d", "0", QString(), "SetReport").split("\r\n");
        QCOMPARE(lines[6], QStringLiteral("System Source: SetReport"));
        QCOMPARE(lines[7], QStringLiteral("Code Source: SetReport"));
    }

    void aConfiguredSecretIsNeverShown() {
        TestFixture fx(false);
        setReportSecrets({QStringLiteral("k0rv1")});
        // The secret appears in the description and both sources; every occurrence must become
        // eight asterisks.
        const QString report = ErrorReportText(5, "login k0rv1 refused", "0", "Provider=x;Password=k0rv1",
                                               "Data Source=y;Password=k0rv1");
        QVERIFY(!report.contains("k0rv1"));
        QVERIFY(report.contains("System Source: Provider=x;Password=********"));
        QVERIFY(report.contains("Desc: login ******** refused"));
        QVERIFY(report.contains("Code Source: Data Source=y;Password=********"));
    }

    void reportErrorMarksTheStatusClosesConnectionsAndShowsTheWindow() {
        TestFixture fx;
        auto* main = BrontavikMain::instance();
        platform::Connection cn1(dbConnection("User"));
        platform::Connection cn2(dbConnection("Sys"));
        // Set busy beforehand so the test can see the reporter put the normal cursor back.
        platform::setBusyCursor();

        ReportError(qint32(0x80004005), "disk I/O error", "0", "Brontavik database", "frmJobHeader.SaveRecord", &cn1,
                    &cn2);

        QVERIFY(!cn1.isOpen());
        QVERIFY(!cn2.isOpen());
        QVERIFY(!platform::isBusyCursor());
        QCOMPARE(main->statusText(1), QStringLiteral("Error"));
        auto& f = Forms::get<frmError>();
        QVERIFY(f.isLoaded());
        QVERIFY(f.isVisible());
        QCOMPARE(f.subWindow()->mdiArea(), fx.mdiArea());
        QCOMPARE(f.caption(), QStringLiteral("Error"));
        QCOMPARE(f.Tag(), QString());
        // The window opens at the top-left of the MDI area with a fixed size in twips.
        QCOMPARE(f.twipsGeometry(), (platform::TwipsRect{0, 0, 7050, 4965}));
        QVERIFY(f.reportText().contains("Desc: disk I/O error\r\nDLL: 0\r\n"));
        auto* label = f.body()->findChild<QLabel*>("lblTechSupport");
        // The label shows the report passed through displayText, not the raw CR LF text.
        QCOMPARE(label->text(), platform::displayText(f.reportText()));
        // OK ends at half the width, Technical Support starts there, Demo 150 twips from the right.
        QCOMPARE(platform::pixelsToTwips(button(f, "cmdOK")->geometry().right() + 1), 3525.0);
        QCOMPARE(platform::pixelsToTwips(button(f, "cmdTechSupport")->x()), 3525.0);
        QCOMPARE(platform::pixelsToTwips(button(f, "cmdDemo")->x()), 7050.0 - 495 - 150);
        QCOMPARE(button(f, "cmdDemo")->toolTip(), QStringLiteral("How do I paste to Technical Support?"));

        button(f, "cmdOK")->click();  // not at start-up: the window closes, the program runs on
        QVERIFY(!f.isLoaded());
        QCOMPARE(fx.endCalls(), 0);
    }

    void aSecondReportReplacesTheTextOfTheOpenWindow() {
        TestFixture fx;
        ReportError(1, "first", "0", "", "A.One");
        ReportError(2, "second", "0", "", "B.Two");
        auto& f = Forms::get<frmError>();
        QVERIFY(f.reportText().contains("Desc: second"));
        QVERIFY(!f.reportText().contains("Desc: first"));
        // Counts MDI frames holding the form: the second report reuses the open window instead of
        // adding one.
        int frames = 0;
        for (QMdiSubWindow* sw : fx.mdiArea()->subWindowList())
            if (sw->widget() == &f) ++frames;
        QCOMPARE(frames, 1);
    }

    void technicalSupportCopiesTheReportAndOpensTheSupportPage() {
        TestFixture fx;
        // Collects each call of the two named commands as name:argument, checked below in order.
        CommandRecorder rec({"LaunchInternetExplorer", "ShowDemo"});
        // The last argument tags the report as raised at start-up, which is what makes OK end the
        // program below.
        ReportError(9, "Subscript out of range", "0", "", "frmResults.Form_Load", nullptr, nullptr, "Splash");
        auto& f = Forms::get<frmError>();
        button(f, "cmdTechSupport")->click();
        QCOMPARE(fx.prompter().clipboard, f.reportText());
        QVERIFY(fx.prompter().clipboard.contains("\r\nError No. 9\r\n"));
        button(f, "cmdDemo")->click();
        QCOMPARE(rec.calls, (QStringList{"LaunchInternetExplorer:TechSupport",
                                         "ShowDemo:" + QDir(platform::programFolder()).filePath("Demo/ErrorDemo.htm")}));
        // Neither support button closes the window or ends the program.
        QVERIFY(f.isLoaded());
        QCOMPARE(fx.endCalls(), 0);
        button(f, "cmdOK")->click();  // at start-up OK ends the program
        QCOMPARE(fx.endCalls(), 1);
    }

    void aReportBeforeTheMainWindowLoadsIt() {
        TestFixture fx(false);
        // No main window yet: the reporter must create and show one to host the error window.
        QVERIFY(!BrontavikMain::instance());
        ReportError(5, "Invalid procedure call", "0", "", "frmSplash.Load", nullptr, nullptr, "Splash");
        BrontavikMain* main = BrontavikMain::instance();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QCOMPARE(main->statusText(1), QStringLiteral("Error"));
        auto& f = Forms::get<frmError>();
        QCOMPARE(f.subWindow()->mdiArea(), main->mdiArea());
        QCOMPARE(f.Tag(), QStringLiteral("Splash"));
    }

    void trapErrorsHandsTheErrorOver() {
        TestFixture fx;
        // The query's error is thrown inside the lambda, caught by trapErrors, reported under the
        // given code source, and false is returned.
        const bool ok = trapErrors("frmJobHeader.cmdNext_Click", [] {
            platform::Connection cn(dbConnection("User"));
            cn.exec("SELECT * FROM tblNoSuchTable");
        });
        QVERIFY(!ok);
        const QString report = Forms::get<frmError>().reportText();
        // A failed query is reported with the generic database error number and the database as
        // system source.
        QVERIFY(report.contains("Error No. " + QString::number(platform::kErrDbGeneric)));
        QVERIFY(report.contains("DLL: 0\r\nSystem Source: Brontavik database\r\nCode Source: frmJobHeader.cmdNext_Click"));
    }

    // Errors passed over on purpose leave a line under their category, never a prompt.
    void errorsPassedOverAreLoggedNotShown() {
        TestFixture fx;
        LogCapture log;
        // The thrown error is swallowed and logged under the ui category with the throwing file,
        // its number, text and source.
        ignoreErrors([] { throw platform::Error(91, "Object variable not set", "frmJobHeader"); });
        {
            // A rollback that fails on the way out: the transaction was ended behind its back.
            platform::Connection cn(dbConnection("User"));
            platform::Transaction tx(cn);
            // Committing behind the Transaction's back makes its rollback on destruction fail;
            // that failure is logged under the db category, not raised.
            cn.exec("COMMIT");
        }
        const QString all = log.lines.join('\n');
        QCOMPARE(log.lines.size(), 2);
        QVERIFY2(log.lines[0].startsWith("brontavik.ui: passed over in ") &&
                     log.lines[0].contains("errorreporter_test.cpp:") &&
                     log.lines[0].contains("91 Object variable not set [frmJobHeader]"),
                 qPrintable(all));
        QVERIFY2(log.lines[1].startsWith("brontavik.db: passed over in Connection::rollback"), qPrintable(all));
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ErrorReporterTest)
#include "errorreporter_test.moc"
