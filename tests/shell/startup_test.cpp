/*
 * Drives the start-up sequence and the database-path window through the form registry. runStartUp
 * loads the splash and calls its timer handler directly. From there, start-up either shows the
 * main window and, depending on tblFirstTime.FirstTime, the first-run window; or sends an unusable
 * user database to the path window; or sends any other failure to the error window. The fixture's
 * prompter records every message and file dialog and answers file dialogs from a queue, and
 * endCalls counts requests to end the program. Standalone checks cover readFirstTimeFlag and
 * checkDatabasePath, as well as the Find, OK and Cancel buttons and the unloading of the path
 * window.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "probeforms.h"

#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/registry.h"
#include "shell/database.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/startup.h"
#include "shell/ui/windowservices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>

using platform::Forms;

namespace {

// Marks the prior data as converted, so the first-run window that start-up opens asks nothing.
void priorDataConverted(TestFixture& fx) {
    // Opens the fixture's user file directly by path, without going through the program's
    // configured folder.
    platform::Connection cn(platform::DbDescription{fx.userDb()});
    cn.exec("UPDATE tblFirstTime SET \"Convert\" = 1");
}

void execUser(const QString& sql) {
    // Goes through the program's own "User" connection, so the write lands in whatever file
    // start-up will open.
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    cn.exec(sql);
}

bool isLoaded(const QString& name) {
    // Uses find rather than get so that checking a form never creates it; a form that was never
    // made counts as not loaded.
    const platform::Form* f = Forms::find(name);
    return f && f->isLoaded();
}

frmSplash& runStartUp() {
    frmSplash& s = Forms::get<frmSplash>();
    s.Load();
    // Calls the tick handler at once instead of waiting for the splash timer.
    s.Timer1_Timer();
    return s;
}

QString storedFolder() {
    // Reads the stored database-folder setting that start-up and the path window's OK both use.
    return ctx::DatabaseDirectory.text();
}

// The path window as the failed start-up leaves it.
frmDatabasePath& pathWindowAfterFailedStart(TestFixture& fx) {
    // With the user file gone, start-up can't open it and opens the path window instead.
    QFile::remove(fx.userDb());
    runStartUp();
    return Forms::get<frmDatabasePath>();
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Drops the probe forms after each test so a later test's start-up does not find them
    // registered.
    void cleanup() { clearProbes(); }

    void splashShowsItselfAndItsTickOpensTheMainWindow() {
        TestFixture fx(false);
        priorDataConverted(fx);  // the first-run window opens, and asks nothing
        frmSplash& s = Forms::get<frmSplash>();
        s.Load();
        QVERIFY(s.isVisible());
        QVERIFY(!s.isMdiChild());
        QVERIFY(platform::isBusyCursor());
        QCOMPARE(s.timer()->interval(), 500);
        QVERIFY(s.timer()->isActive());
        QCOMPARE(s.twipsGeometry().width, 5025.0);
        QCOMPARE(s.twipsGeometry().height, 4890.0);
        // The picture, drawn on a thread of its own, is in place when the window shows,
        // product name included (dark text right of the tank).
        const auto* picture = s.findChild<QLabel*>(QStringLiteral("imgSplash"));
        QVERIFY(picture);
        const QImage shown = picture->pixmap().toImage();
        QCOMPARE(shown.size(), picture->size());
        int dark = 0;
        // Counts pixels darker than mid-grey in a band of the picture; more than 100 of them means
        // the text was drawn. The count is printed if the check fails.
        for (int y = 90; y < 130; ++y)
            for (int x = 145; x < shown.width() - 5; ++x) dark += qGray(shown.pixel(x, y)) < 128;
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));

        // Real wait: the 500 ms timer must fire on its own and the tick must unload the splash
        // within three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!s.isLoaded(), 3000);  // the real timer ticks once
        BrontavikMain* main = BrontavikMain::instance();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        QCOMPARE(main->windowTitle(), VersionText());
        QCOMPARE(main->statusText(1), QStringLiteral("Tolmere Company Brontavik Version 1.0"));
        QVERIFY(!platform::isBusyCursor());
        QVERIFY(!isLoaded("frmDatabasePath"));
        QVERIFY(!isLoaded("frmError"));
        QCOMPARE(fx.prompter().prompts.size(), 0);
    }

    void firstTimeFlagDecidesTheFirstRunWindow_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("shown");
        QTest::newRow("FirstTime 0") << "UPDATE tblFirstTime SET FirstTime = 0" << true;
        QTest::newRow("FirstTime 1") << "UPDATE tblFirstTime SET FirstTime = 1" << false;
        QTest::newRow("FirstTime 5") << "UPDATE tblFirstTime SET FirstTime = 5" << false;
        // Deleting the row makes start-up read 2, which, like every nonzero value here, opens no
        // first-run window.
        QTest::newRow("no row counts as 2") << "DELETE FROM tblFirstTime" << false;
    }
    void firstTimeFlagDecidesTheFirstRunWindow() {
        QFETCH(QString, sql);
        QFETCH(bool, shown);
        TestFixture fx(false);
        // A probe form registered under the first-run window's name records whether start-up
        // loaded it.
        auto& first = probe<1>(QStringLiteral("frmFirstTime"));
        execUser(sql);
        frmSplash& s = runStartUp();
        QVERIFY(!s.isLoaded());
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        QCOMPARE(first.isLoaded(), shown);
        QVERIFY(!platform::isBusyCursor());
    }

    void firstRunWindowNotYetBuiltOpensNothing() {
        TestFixture fx(false);
        execUser(QStringLiteral("UPDATE tblFirstTime SET FirstTime = 0"));
        runStartUp();
        QVERIFY(BrontavikMain::instance()->isVisible());
        // With no first-run window registered, FirstTime 0 loads nothing, and the splash has
        // unloaded itself by then.
        QCOMPARE(Forms::loadedForms().size(), 0);
    }

    void unusableUserFileOpensOnlyThePathWindow_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("database without the tables") << "empty";
        QTest::newRow("no folder configured") << "nofolder";
        QTest::newRow("folder does not exist") << "badfolder";
    }
    void unusableUserFileOpensOnlyThePathWindow() {
        QFETCH(QString, damage);
        TestFixture fx(false);
        if (damage == "missing") QFile::remove(fx.userDb());
        if (damage == "garbage") {
            QFile f(fx.userDb());
            // Truncate wipes the valid database before text is written, leaving a file that is no
            // database at all.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is not a database file at all, just some text\n");
        }
        if (damage == "empty") {
            QFile::remove(fx.userDb());
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
                db.setDatabaseName(fx.userDb());
                QVERIFY(db.open());
                db.exec(QStringLiteral("CREATE TABLE other (a INTEGER)"));
                // The inner scope ends the last handle on the "mk" connection before
                // removeDatabase, which Qt expects when removing a connection.
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("mk"));
        }
        if (damage == "nofolder")
            platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        // Points the setting at a folder that was never created.
        if (damage == "badfolder") ctx::DatabaseDirectory.write(fx.path("nowhere"));

        frmSplash& s = runStartUp();
        QVERIFY(!s.isLoaded());
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        QVERIFY(isLoaded("frmDatabasePath"));
        QVERIFY(!isLoaded("frmError"));
        QCOMPARE(fx.prompter().prompts.size(), 0);
        // An unusable file must not end the program; the user gets to choose another folder.
        QCOMPARE(fx.endCalls(), 0);
        QVERIFY(!platform::isBusyCursor());
    }

    void otherStartUpErrorShowsTheErrorWindowWhoseOkEnds() {
        TestFixture fx(false);
        // Text in the numeric flag column is not an unusable file, so start-up reports an error
        // and skips the path window.
        execUser(QStringLiteral("UPDATE tblFirstTime SET FirstTime = 'abc'"));
        frmSplash& s = runStartUp();
        QVERIFY(!s.isLoaded());
        QVERIFY(!isLoaded("frmDatabasePath"));
        auto& err = Forms::get<frmError>();
        QVERIFY(err.isLoaded());
        QCOMPARE(err.Tag(), QStringLiteral("Splash"));
        QVERIFY(err.reportText().contains("Error No. 13\r\nDesc: Type mismatch"));
        QVERIFY(err.reportText().contains("Code Source: frmSplash.Timer"));
        QVERIFY(BrontavikMain::instance()->isVisible());
        QCOMPARE(BrontavikMain::instance()->statusText(1), QStringLiteral("Error"));

        // Tech support does not end the program; the next lines show that only OK ends it, and
        // ends it once.
        err.body()->findChild<QPushButton*>("cmdTechSupport")->click();
        QCOMPARE(fx.endCalls(), 0);  // only OK ends
        err.body()->findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(fx.endCalls(), 1);
    }

    void userFileInUseIsSaidSoNeverSentToThePathWindow() {
        TestFixture fx(false);
        // Holds the user file exclusively, so start-up's own open fails because the file is in
        // use, not because its contents are wrong.
        ExclusiveLock lock(fx.userDb());
        QVERIFY(lock.held());
        const QString inUse = "Could not use '" + fx.userDb() + "'; file already in use by another program.";
        frmSplash& s = runStartUp();
        QVERIFY(!s.isLoaded());
        QVERIFY(!isLoaded("frmDatabasePath"));
        auto& err = Forms::get<frmError>();
        QVERIFY(err.isLoaded());
        QVERIFY(err.reportText().contains("Error No. 3045\r\nDesc: " + inUse));
        QVERIFY(!err.reportText().contains("Unrecognized"));
        // Chosen in the path window, the same file is named as in use, not as foreign.
        const DatabasePathCheck c = checkDatabasePath(fx.dataDir());
        QVERIFY(c.message.startsWith(inUse));
        QVERIFY(!c.message.contains("not a Brontavik user database"));
    }

    void readFirstTimeFlagTakesAWholeNumber_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("flag");     // -1: an error is expected
        QTest::addColumn<int>("errorNo");
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("1") << "1" << 1 << 0;
        // 2.5 reads as 2, so halves round to the even neighbour rather than up.
        QTest::newRow("2.5 rounds to even") << "2.5" << 2 << 0;
        QTest::newRow("text") << "'abc'" << -1 << 13;
        QTest::newRow("Null") << "NULL" << -1 << 94;
    }
    void readFirstTimeFlagTakesAWholeNumber() {
        QFETCH(QString, value);
        QFETCH(int, flag);
        QFETCH(int, errorNo);
        TestFixture fx(false);
        execUser(QStringLiteral("UPDATE tblFirstTime SET FirstTime = ") + value);
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        try {
            // Rows that expect an error carry flag -1, which no successful read matches, so a read
            // that fails to throw fails this compare.
            QCOMPARE(readFirstTimeFlag(cn), flag);
            QCOMPARE(errorNo, 0);
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), errorNo);
        }
    }

    void pathWindowFindKeepsThePathWhenCancelled() {
        TestFixture fx;
        auto& w = Forms::get<frmDatabasePath>();
        w.Show();
        QCOMPARE(w.caption(), QStringLiteral("Enter Database Path..."));
        QCOMPARE(w.twipsGeometry().width, 7695.0);
        QCOMPARE(w.twipsGeometry().height, 2280.0);
        auto* txt = w.body()->findChild<QLineEdit*>("txtPath");
        auto* find = w.body()->findChild<QPushButton*>("cmdOpen");
        QCOMPARE(find->text(), QStringLiteral("&Find"));
        txt->setText("/some/where/BrontavikUserData.db");

        // An empty answer stands for the user cancelling the file dialog.
        fx.prompter().fileAnswers.enqueue(std::nullopt);  // Cancel
        find->click();
        QCOMPARE(txt->text(), QStringLiteral("/some/where/BrontavikUserData.db"));
        // The recorded prompt packs the dialog's filter and preset file into one text, separated
        // by bars.
        const RecordedPrompt dialog = fx.prompter().prompts.last();
        QCOMPARE(dialog.kind, QStringLiteral("open"));
        // Filter, then the preset name in the configured folder.
        QCOMPARE(dialog.text, "Database Files|*.db|" + QDir(fx.dataDir()).filePath("BrontavikUserData.db"));

        fx.prompter().fileAnswers.enqueue(fx.userDb());
        find->click();
        QCOMPARE(txt->text(), fx.userDb());
    }

    void checkDatabasePathFindsTheFolderOfTheUserFile_data() {
        QTest::addColumn<QString>("input");  // relative to the temporary folder
        QTest::addColumn<QString>("folder");  // "" when refused
        QTest::newRow("the file") << "data/brontavikuserdata.db" << "data";
        QTest::newRow("its name in other letters") << "data/BRONTAVIKUSERDATA.DB" << "data";
        QTest::newRow("the folder itself") << "data" << "data";
        QTest::newRow("the folder with a slash") << "data/" << "data";
        // Only the user file's name is accepted; another database in the same folder is refused.
        QTest::newRow("another file in the right folder") << "data/brontaviksysdata.db" << "";
        QTest::newRow("a folder without it") << "empty" << "";
        QTest::newRow("the right name in the wrong folder") << "empty/BrontavikUserData.db" << "";
        // The right name is not enough: a file that is not a database is refused too.
        QTest::newRow("a file that is no database") << "junk/BrontavikUserData.db" << "";
        QTest::newRow("nothing there") << "nowhere/BrontavikUserData.db" << "";
    }
    void checkDatabasePathFindsTheFolderOfTheUserFile() {
        QFETCH(QString, input);
        QFETCH(QString, folder);
        TestFixture fx(false);
        QDir().mkpath(fx.path("empty"));
        QDir().mkpath(fx.path("junk"));
        QFile junk(fx.path("junk/BrontavikUserData.db"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("junk");
        junk.close();

        const DatabasePathCheck c = checkDatabasePath(fx.path(input));
        if (folder.isEmpty()) {
            QVERIFY(!c.ok());
            QVERIFY(c.folder.isEmpty());
            // Every refusal leaves the folder empty and ends its message with the same request for
            // a location.
            QVERIFY(c.message.endsWith("\n\rPlease indicate location of database."));
        } else {
            QVERIFY2(c.ok(), qPrintable(c.message));
            // The folder is compared after cleanPath, so the trailing slash in "data/" must not
            // survive into the result.
            QCOMPARE(c.folder, QDir::cleanPath(fx.path(folder)));
        }
    }

    void okStoresTheFolderAndTheNextAccessWorks() {
        TestFixture fx(false);
        // The user's file lies elsewhere, under its name in mixed letters.
        const QString other = fx.path("moved");
        QDir().mkpath(other);
        QVERIFY(QFile::copy(fx.userDb(), other + "/BrontavikUserData.db"));
        // Owner read and write are set explicitly on the copy so the program can open it.
        QFile::setPermissions(other + "/BrontavikUserData.db", QFile::ReadOwner | QFile::WriteOwner);

        frmDatabasePath& w = pathWindowAfterFailedStart(fx);
        QVERIFY(w.isLoaded());
        fx.prompter().fileAnswers.enqueue(other + "/BrontavikUserData.db");
        w.body()->findChild<QPushButton*>("cmdOpen")->click();
        // OK after Find must store the copied file's folder and then finish the start-up that
        // failed.
        w.body()->findChild<QPushButton*>("OKButton")->click();

        QVERIFY(!w.isLoaded());
        QCOMPARE(storedFolder(), other);
        QVERIFY(BrontavikMain::instance()->isVisible());
        QCOMPARE(BrontavikMain::instance()->statusText(1), VersionText());
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        QVERIFY(cn.isOpen());
        // The "User" connection now opens the copy, which still holds its single tblFirstTime row.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblFirstTime").toInt(), 1);
        QCOMPARE(fx.endCalls(), 0);
    }

    void okRefusesAFolderWithoutTheUserFileAndStaysOpen() {
        TestFixture fx(false);
        QDir().mkpath(fx.path("empty"));
        frmDatabasePath& w = pathWindowAfterFailedStart(fx);
        const QString before = storedFolder();
        // Names the user file in a folder that does not hold it, so OK has to refuse.
        w.body()->findChild<QLineEdit*>("txtPath")->setText(fx.path("empty/BrontavikUserData.db"));
        w.body()->findChild<QPushButton*>("OKButton")->click();
        // After a refusal the window stays open, the setting is unchanged, and exactly one
        // "Invalid" message was shown.
        QVERIFY(w.isLoaded());
        QCOMPARE(storedFolder(), before);
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts[0].title, QStringLiteral("Invalid"));
        QVERIFY(fx.prompter().prompts[0].text.contains("does not hold BrontavikUserData.db"));
    }

    void okWithAnEmptyPathOnlyCloses() {
        TestFixture fx(false);
        frmDatabasePath& w = pathWindowAfterFailedStart(fx);
        const QString before = storedFolder();
        // With nothing typed, OK only closes the window, without storing a folder or showing a
        // message.
        w.body()->findChild<QPushButton*>("OKButton")->click();
        QVERIFY(!w.isLoaded());
        QCOMPARE(storedFolder(), before);
        QCOMPARE(fx.prompter().prompts.size(), 0);
    }

    void cancelEndsTheProgramWithoutUnloadingAnything() {
        TestFixture fx(false);
        frmDatabasePath& w = pathWindowAfterFailedStart(fx);
        // A second open form shows whether Cancel unloads the other windows before ending; it must
        // not.
        auto& other = probe<2>(QStringLiteral("frmOther"));
        other.Show();
        w.Show();
        w.body()->findChild<QPushButton*>("CancelButton")->click();
        QCOMPARE(fx.endCalls(), 1);
        QCOMPARE(other.unloads, 0);
        QVERIFY(w.isLoaded());
    }

    void pathWindowUnloadRestoresTheVersionText() {
        TestFixture fx;
        auto* main = BrontavikMain::instance();
        auto& w = Forms::get<frmDatabasePath>();
        w.Show();
        // Overwrites the status text so the check after unloading shows that Unload rewrites it.
        main->setStatusText(1, "something else");
        w.Unload();
        QCOMPARE(main->statusText(1), VersionText());
    }
};

BRONTAVIK_TEST_MAIN(StartupTest)
#include "startup_test.moc"
