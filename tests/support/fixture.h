#pragma once
// One fixture for every test: a fresh temporary data folder holding a new user file
// and the demonstration catalog, registry hives of its own (DatabaseDirectory set),
// the program folder pointed at the build's output, the scripted prompter installed,
// an MDI area for child windows, and End recorded instead of ending the test.
#include "support/scriptedprompter.h"

#include <QList>
#include <QMdiArea>
#include <QUrl>
#include <QMainWindow>
#include <QTemporaryDir>
#include <memory>

class QWidget;

class TestFixture {
public:
    // withMainWindow: load the program's main window (BrontavikMain, shown at 1024 x 768)
    // whose MDI area holds the child windows. Without it, nothing is loaded until the code
    // under test loads the main window itself.
    explicit TestFixture(bool withMainWindow = true);
    ~TestFixture();
    TestFixture(const TestFixture&) = delete;
    TestFixture& operator=(const TestFixture&) = delete;

    QString dataDir() const;                  // the folder of the two database files
    QString path(const QString& name) const;  // a file in the temporary folder
    QString userDb() const;
    QString catalogDb() const;
    ScriptedPrompter& prompter() { return *prompter_; }
    QMdiArea* mdiArea() const { return area_; }
    QMainWindow* mainWindow() const { return main_; }
    int endCalls() const { return endCalls_; }
    // The texts of the error reports shown (ReportError), oldest first.
    const QStringList& errorReports() const { return errorReports_; }

    // The desktop's services, recorded: the addresses handed to the desktop's browser and
    // the programs started (program, then its arguments). Whether a browser takes an
    // address and whether a program starts are the test's to say. The browser and demo
    // windows get StubPageView pages (support/stubpageview.h) unless a test sets another.
    QList<QUrl> openedUrls;
    bool systemBrowserAnswers = true;
    QList<QStringList> startedPrograms;
    bool programsStart = true;

private:
    QTemporaryDir tmp_;
    ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<platform::Prompter> previous_;
    QMainWindow* main_ = nullptr;
    QMdiArea* area_ = nullptr;
    int endCalls_ = 0;
    QStringList errorReports_;
};

// Another program's hold on a database file: a connection of its own that has begun an
// exclusive transaction, so every other connection waits and then finds the file in use.
// Also shortens the busy timeout of the program's connections while it lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& file, int busyTimeoutMs = 100);
    ~ExclusiveLock();
    bool held() const { return held_; }
    void release();

private:
    QString name_;
    bool held_ = false;
};

// Copies a shipped database file from the build's output folder.
QString builtFile(const QString& name);
// The folder of the test data files (tests/fixtures).
QString fixturesDir();
