/*
 * Sets up and tears down the environment each test runs in. TestFixture copies the built User and
 * Catalog databases into a temporary data folder, points the registry hives and runtime settings
 * at files in the same folder, and installs a scripted prompter. It also installs recording
 * desktop handlers and a stub page view, and loads the main window if asked. Its destructor undoes
 * these so the next test starts clean. ExclusiveLock holds an exclusive SQLite transaction on a
 * file, with a chosen busy timeout, so code under test meets a busy database.
 */
#include "support/fixture.h"

#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "platform/ui/form.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/appstate.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/pageview.h"
#include "support/stubpageview.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// The object's address in the connection name keeps two locks alive at once from sharing a
// connection.
ExclusiveLock::ExclusiveLock(const QString& file, int busyTimeoutMs)
    : name_(QStringLiteral("exclusive-lock-%1").arg(quintptr(this))) {
    platform::Connection::setBusyTimeout(busyTimeoutMs);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    if (!db.open()) return;
    QSqlQuery q(db);
    // held_ is true only if the exclusive transaction began; a failed open leaves it false, and
    // release then does nothing.
    held_ = q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

// Commits once; later calls, including the one from the destructor, are no-ops.
void ExclusiveLock::release() {
    if (!held_) return;
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.exec(QStringLiteral("COMMIT"));
    held_ = false;
}

ExclusiveLock::~ExclusiveLock() {
    release();
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
    // Puts back the default busy timeout that the constructor replaced.
    platform::Connection::setBusyTimeout(platform::Connection::kDefaultBusyTimeoutMs);
}

QString builtFile(const QString& name) { return QStringLiteral(BRONTAVIK_BUILD_BIN) + "/" + name; }
QString fixturesDir() { return QStringLiteral(BRONTAVIK_FIXTURES_DIR); }

TestFixture::TestFixture(bool withMainWindow) {
    // Forms left by an earlier test are destroyed first, so none survive into this one.
    platform::Forms::destroyAll();
    platform::setProgramFolder(QStringLiteral(BRONTAVIK_BUILD_BIN));
    const QString data = tmp_.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    for (const QString& f : {UserFileName(), CatalogFileName()}) {
        const QString to = data + "/" + f;
        if (!QFile::copy(builtFile(f), to)) qFatal("cannot copy %s", qPrintable(builtFile(f)));
        // Owner read and write are set so the test can change the copies whatever the built files'
        // permissions are.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::Registry::setHiveFile(platform::Hive::CurrentUser, tmp_.filePath(QStringLiteral("hkcu.ini")));
    platform::Registry::setHiveFile(platform::Hive::LocalMachine, tmp_.filePath(QStringLiteral("hklm.ini")));
    ctx::DatabaseDirectory.write(data);

    auto p = std::make_unique<ScriptedPrompter>();
    prompter_ = p.get();
    // The prompter that was installed before is kept and reinstalled by the destructor.
    previous_ = platform::Prompter::install(std::move(p));
    // Ending the program is only counted, so a test can see that an end was asked for without the
    // process stopping.
    platform::Forms::setEndHandler([this](int) { ++endCalls_; });
    setErrorReportListener([this](const QString& report) { errorReports_.append(report); });
    installErrorTrap();

    setRuntimeSettingsFile(tmp_.filePath(QStringLiteral("settings.ini")));
    // URLs and started programs are recorded, and the answers come from systemBrowserAnswers and
    // programsStart, which a test may set.
    platform::setDesktopHandlers({[this](const QUrl& url) {
                                      openedUrls << url;
                                      return systemBrowserAnswers;
                                  },
                                  [this](const QString& program, const QStringList& arguments) {
                                      startedPrograms << (QStringList{program} + arguments);
                                      return programsStart;
                                  }});
    setPageViewFactory([](QWidget* parent) -> PageView* { return new StubPageView(parent); });
    // A fixed, normal-state size and an active main window give tests the same geometry and focus
    // every time.
    if (withMainWindow) {
        BrontavikMain& m = BrontavikMain::load();
        main_ = &m;
        area_ = m.mdiArea();
        m.setWindowState(Qt::WindowNoState);
        m.resize(1024, 768);
        m.show();
        QApplication::setActiveWindow(main_);
    } else {
        // Without a main window, forms open with no MDI area.
        platform::Forms::setMdiArea(nullptr);
    }
}

TestFixture::~TestFixture() {
    platform::Forms::destroyAll();
    platform::Forms::setMdiArea(nullptr);
    platform::Forms::setEndHandler(nullptr);
    setErrorReportListener(nullptr);
    BrontavikMain::destroy();  // also when the code under test loaded it
    main_ = nullptr;
    setRuntimeSettingsFile(QString());
    platform::setDefaultCursor();
    platform::Prompter::install(std::move(previous_));
    // Widgets scheduled with deleteLater are deleted now, before the next test builds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setDesktopHandlers({});
    setPageViewFactory({});
    platform::closeKeptConnections();  // this test's data folder goes with it
}

QString TestFixture::dataDir() const { return tmp_.filePath(QStringLiteral("data")); }
QString TestFixture::path(const QString& name) const { return tmp_.filePath(name); }
QString TestFixture::userDb() const { return dataDir() + "/" + UserFileName(); }
QString TestFixture::catalogDb() const { return dataDir() + "/" + CatalogFileName(); }
