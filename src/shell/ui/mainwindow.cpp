#include "shell/ui/mainwindow.h"

#include <QScreen>

#include "platform/cursor.h"
#include "platform/ui/form.h"
#include "platform/geometry.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/help.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

using platform::Form;
using platform::Forms;

// ---- routing tables ----------------------------------------------------------------------

QString submittalCaller(const QString& activeWindow, bool print) {
    static const QStringList withSheet = {QStringLiteral("frmResults"), QStringLiteral("frmResultZQT"),
                                          QStringLiteral("frmGMPSelect"), QStringLiteral("frmResultsConvert")};
    if (withSheet.contains(activeWindow)) return activeWindow;
    // Print from the viewer is the report code's to decide.
    if (print && activeWindow == QLatin1String("frmReportViewer")) return activeWindow;
    return QString();
}

QString modelListReport(const QString& applicationName) {
    return applicationName == AppNameGlycol() ? QStringLiteral("rptGMPTankList") : QStringLiteral("rptExpTankList");
}

MetricRoute metricRoute(const QString& activeWindow, const QString& pressedKey) {
    if (activeWindow == QLatin1String("frmCalcExpTSF"))
        return {QStringLiteral("frmMetricCalc"), activeWindow + QLatin1Char('-') + pressedKey};
    if (activeWindow == QLatin1String("frmCalcHydTSF") || activeWindow == QLatin1String("frmcalcThmTSF"))
        return {QStringLiteral("frmMetricCalc"), activeWindow};
    if (activeWindow == QLatin1String("frmJobConditions") || activeWindow == QLatin1String("frmConvertSteel"))
        return {QStringLiteral("frmMetric"), QString()};
    if (activeWindow == QLatin1String("frmJobConditionsZQT")) return {QStringLiteral("frmMetricZQT"), QString()};
    return {};
}

LockStates lockStatesOf(const QString& platformName, quint32 nativeModifiers) {
    // X11: the core modifier state carries Caps Lock as Lock and Num Lock as Mod2 (the
    // usual keymaps); Scroll Lock is no modifier there, so it is not known.
    if (platformName == QLatin1String("xcb")) return {(nativeModifiers & 0x02) != 0, (nativeModifiers & 0x10) != 0, {}};
    return {};
}

// ---- the window --------------------------------------------------------------------------

namespace {

// A window that keeps its own copy of the task context (the results windows) writes it
// back before a menu command acts for it, so the command is for the tank it shows. The
// command keeps the task in progress (KeptTaskContext) and puts it back afterwards. False
// when that write failed (the user has been told): the command must not act.
bool restoreContextOf(Form* f) {
    bool restored = true;
    if (f && f->metaObject()->indexOfMethod("restoreTaskContext()") >= 0)
        QMetaObject::invokeMethod(f, "restoreTaskContext", Qt::DirectConnection, Q_RETURN_ARG(bool, restored));
    return restored;
}

BrontavikMain* g_main = nullptr;

struct MenuEntry {
    const char* parent;  // "" for the menu bar
    const char* name;
    const char* caption;
    const char* shortcut;
    int help;
    bool submenu;
};

// Menus in order. Print, Preview and Export start disabled, Schedule hidden (set in Load).
const MenuEntry kMenus[] = {
    {"", "mnuFile", "&File", "", 0, true},
    {"mnuFile", "mnuPrint", "&Print", "", 309, false},
    {"mnuFile", "mnuPrintPreview", "Pre&view", "", 309, false},
    {"mnuFile", "mnuExport", "&Export", "", 309, true},
    {"mnuExport", "mnuExportPDF", "&PDF", "", 309, false},
    {"mnuExport", "mnuExportTIFF", "&TIFF", "", 309, false},
    {"mnuExport", "mnuExportHTML", "&HTML", "", 309, false},
    {"mnuExport", "mnuExportExcel", "&Excel", "", 309, false},
    {"mnuExport", "mnuExportRTF", "&RTF", "", 309, false},
    {"mnuExport", "mnuExportText", "&Text", "", 309, false},
    {"mnuFile", "mnuClose", "&Close", "Ctrl+M", 0, false},
    {"mnuFile", "mnuExit", "E&xit", "Ctrl+X", 0, false},
    {"", "mnuTasks", "&Tasks", "", 0, true},
    {"mnuTasks", "mnuNewJob", "Spec a &new job", "Ctrl+N", 0, false},
    {"mnuTasks", "mnuEditJob", "&Edit an existing job", "Ctrl+E", 0, false},
    {"mnuTasks", "mnuConvert", "&Convert steel tank to bladder tank", "Ctrl+B", 303, false},
    {"mnuTasks", "mnuDeleteJob", "&Delete job", "Ctrl+D", 306, false},
    {"", "mnuMaintain", "&Maintain", "", 0, true},
    {"mnuMaintain", "mnuContractors", "&Contractors", "Ctrl+T", 201, false},
    {"mnuMaintain", "mnuEngineers", "&Engineers", "Ctrl+G", 202, false},
    {"mnuMaintain", "mnuSetup", "&System Setup", "Ctrl+S", 203, false},
    {"", "mnuReports", "&Reports", "", 0, true},
    {"mnuReports", "mnuRptEXP", "&Expansion Tanks", "", 101, false},
    {"mnuReports", "mnuTHM", "&Thermal Expansion Tanks", "", 102, false},
    {"mnuReports", "mnuRptHYD", "&Hydropneumatic Tanks", "", 103, false},
    {"mnuReports", "mnuRptZQT", "&Shock Arrestor Tanks", "", 104, false},
    {"mnuReports", "mnuRptGMP", "&Glycol Make-up Packages", "", 105, false},
    {"mnuReports", "mnuSchedule", "S&chedule", "", 0, false},
    {"", "mnuUtilities", "&Utilities", "", 0, true},
    {"mnuUtilities", "mnuMetric", "Convert &Metric to U.S. Standard", "", 0, false},
    {"mnuUtilities", "mnuSpecs", "Typical &Specifications", "", 304, false},
    {"mnuUtilities", "mnuEstTSFC", "&Estimate Total System Fluid", "", 0, true},
    {"mnuEstTSFC", "mnuEstEXP", "&Expansion Tank", "", 101, false},
    {"mnuEstTSFC", "mnuEstTHM", "&Thermal Expansion Tank", "", 102, false},
    {"mnuEstTSFC", "mnuEstHYD", "&Hydro-pneumatic Tank", "", 103, false},
    {"", "mnuWindows", "&Windows", "", 0, true},
    {"", "mnuHelp", "&Help", "", 0, true},
    {"mnuHelp", "mnuHelpSub", "&Help", "Ctrl+H", 100, false},
    {"mnuHelp", "mnuSupport", "&Technical Support", "", 0, false},
    {"mnuHelp", "mnuRegister", "&Register", "", 905, false},
    {"mnuHelp", "mnuWebSite", "&Web Site", "", 0, false},
    {"mnuHelp", "mnuDemo", "&Demo", "", 0, false},
    {"mnuHelp", "mnuAboutSub", "&About", "Ctrl+A", 0, false},
};

struct ToolEntry {
    const char* key;
    const char* tip;
    QStyle::StandardPixmap icon;
};
const ToolEntry kTools[] = {
    {"NewJob", "Spec a new job...", QStyle::SP_FileIcon},
    {"EditJob", "Edit an existing job...", QStyle::SP_FileDialogContentsView},
    {"ConvertSteel", "Convert steel tank to bladder tank...", QStyle::SP_BrowserReload},
    {"DeleteJob", "Delete Job or Tanks...", QStyle::SP_TrashIcon},
    {"Contractors", "Maintain Contractors...", QStyle::SP_DirHomeIcon},
    {"Engineers", "Maintain Engineers...", QStyle::SP_ComputerIcon},
    {"Help", "Help", QStyle::SP_DialogHelpButton},
    {"WebSite", "Go to website", QStyle::SP_DriveNetIcon},
    {"Close", "Close", QStyle::SP_DialogCloseButton},
    {"Exit", "Exit Brontavik", QStyle::SP_DialogCancelButton},
};

// The keys that edit text in a box (select all, copy, paste, cut, undo): a text box keeps
// them, the menus' Ctrl+A (About) and Ctrl+X (Exit) too.
bool isEditingKey(const QKeyEvent* e) {
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    switch (e->key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Z:
            return true;
        default:
            return false;
    }
}

// Whether the key is the shortcut of a menu command that can run now.
bool isMenuShortcut(const QMenuBar* bar, const QKeyEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) return false;
    const QKeySequence pressed(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key())));
    for (const QAction* a : bar->findChildren<QAction*>())
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    return false;
}

bool isTextBox(const QObject* o) {
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
        qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    // An editable list box keeps the focus itself and types into its own line.
    if (auto* combo = qobject_cast<const QComboBox*>(o); combo && combo->isEditable()) return true;
    // The viewport of a multi-line box.
    const QObject* p = o ? o->parent() : nullptr;
    return p && (qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p));
}

template <class F>
void command(const char* procedure, bool hourglass, F&& body) {
    if (hourglass) platform::setBusyCursor();
    trapErrors(QStringLiteral("BrontavikMain.") + QLatin1String(procedure), std::forward<F>(body));
    if (hourglass) platform::setDefaultCursor();
}

// The key of the first pressed button of a window's toolbar ("" when none).
QString pressedToolbarKey(const Form* f) {
    for (const QToolBar* tb : f->findChildren<QToolBar*>())
        for (const QAction* a : tb->actions())
            if (a->isCheckable() && a->isChecked()) return a->objectName();
    return QString();
}
}  // namespace

BrontavikMain* BrontavikMain::instance() {
    return g_main;
}

BrontavikMain& BrontavikMain::load() {
    if (!g_main) {
        new BrontavikMain();  // registers itself before its Load runs
        g_main->onLoad();
    }
    return *g_main;
}

void BrontavikMain::destroy() {
    delete g_main;
}

BrontavikMain::BrontavikMain() {
    g_main = this;
    setObjectName(QStringLiteral("BrontavikMain"));
    setWindowTitle(QStringLiteral("Tolmere Company Brontavik Tank Sizing Program"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    area_->setBackground(palette().brush(QPalette::Dark));
    // A maximised window (the report viewer) stays maximised behind a window opened over it;
    // left to itself the area would shrink it to its bare title bar and maximise the newcomer.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    Forms::setMdiArea(area_);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    qApp->installEventFilter(this);
    // What child windows switch on the main window. A handler already in place (a test's
    // recorder) is left alone.
    MainWindowHooks& hooks = mainWindowHooks();
    if (!hooks.exportMenuEnabled) {
        hooks.exportMenuEnabled = [this](bool on) { setMenuEnabled(QStringLiteral("mnuExport"), on); };
        ownHooks_ |= 1;
    }
    if (!hooks.printMenuEnabled) {
        hooks.printMenuEnabled = [this](bool on) { setMenuEnabled(QStringLiteral("mnuPrint"), on); };
        ownHooks_ |= 2;
    }
    if (!hooks.statusPanelText) {
        hooks.statusPanelText = [this](const QString& text) { setStatusText(1, text); };
        ownHooks_ |= 4;
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        // Activate: coming back from another window of the program (not from a menu or a message box).
        if (w && w == windowHandle() && lastFocusWindow_ && lastFocusWindow_ != w) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == lastFocusWindow_ && qobject_cast<Form*>(top)) onActivate();
        }
        if (w) lastFocusWindow_ = w;
    });
}

BrontavikMain::~BrontavikMain() {
    // Child windows still open go with this window, while it is whole: the base destructor
    // would delete them behind the window registry's back, and as each went the area would
    // activate the next and the focus move, reaching this window when it is gone.
    area_->disconnect(this);
    qApp->disconnect(this);
    qApp->removeEventFilter(this);
    if (Forms::mdiArea() == area_) Forms::setMdiArea(nullptr);
    Forms::destroyIn(area_);
    if (ownHooks_ & 1) mainWindowHooks().exportMenuEnabled = nullptr;
    if (ownHooks_ & 2) mainWindowHooks().printMenuEnabled = nullptr;
    if (ownHooks_ & 4) mainWindowHooks().statusPanelText = nullptr;
    destroyHelpWindow();
    if (g_main == this) g_main = nullptr;
}

void BrontavikMain::onLoad() {
    trapErrors(QStringLiteral("BrontavikMain.Load"), [this] {
        // Sized to the screen's room before it is maximised, the window is not first laid
        // out at a size of its own that nobody sees.
        if (const QScreen* s = screen()) resize(s->availableGeometry().size());
        setWindowState(Qt::WindowMaximized);
        setWindowTitle(VersionText());
        setStatusText(1, VersionText());
        setMenuEnabled(QStringLiteral("mnuExport"), false);
    });
}

void BrontavikMain::onActivate() {
    // Back from a window of its own (browser, demo): the step of the active child window.
    const QString* step = stepTextOf(Forms::activeForm());
    setStatusText(1, step ? *step : VersionText());
}

void BrontavikMain::showMain() {
    if (windowState() & Qt::WindowMaximized) {
        // Without a window manager nobody maximises the window: give it the screen's room first.
        if (QScreen* s = screen()) setGeometry(s->availableGeometry());
        showMaximized();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void BrontavikMain::buildMenus() {
    QHash<QString, QMenu*> menus;
    const QHash<QString, std::function<void()>> handlers = {
        {"mnuPrint", [this] { mnuPrint_Click(); }},
        {"mnuPrintPreview", [this] { mnuPrintPreview_Click(); }},
        {"mnuExportPDF", [this] { mnuExport_Click(QStringLiteral("PDF")); }},
        {"mnuExportTIFF", [this] { mnuExport_Click(QStringLiteral("TIFF")); }},
        {"mnuExportHTML", [this] { mnuExport_Click(QStringLiteral("HTML")); }},
        {"mnuExportExcel", [this] { mnuExport_Click(QStringLiteral("Excel")); }},
        {"mnuExportRTF", [this] { mnuExport_Click(QStringLiteral("RTF")); }},
        {"mnuExportText", [this] { mnuExport_Click(QStringLiteral("Text")); }},
        {"mnuClose", [this] { mnuClose_Click(); }},
        {"mnuExit", [this] { mnuExit_Click(); }},
        {"mnuNewJob", [this] { mnuNewJob_Click(); }},
        {"mnuEditJob", [this] { mnuEditJob_Click(); }},
        {"mnuConvert", [this] { mnuConvert_Click(); }},
        {"mnuDeleteJob", [this] { mnuDeleteJob_Click(); }},
        {"mnuContractors", [this] { mnuContractors_Click(); }},
        {"mnuEngineers", [this] { mnuEngineers_Click(); }},
        {"mnuSetup", [this] { mnuSetup_Click(); }},
        {"mnuRptEXP", [this] { modelList_Click(AppNameExpansion()); }},
        {"mnuTHM", [this] { modelList_Click(AppNameThermal()); }},
        {"mnuRptHYD", [this] { modelList_Click(AppNameHydro()); }},
        {"mnuRptZQT", [this] { modelList_Click(AppNameShock()); }},
        {"mnuRptGMP", [this] { modelList_Click(AppNameGlycol()); }},
        {"mnuSchedule", [this] { mnuSchedule_Click(); }},
        {"mnuMetric", [this] { mnuMetric_Click(); }},
        {"mnuSpecs", [this] { mnuSpecs_Click(); }},
        {"mnuEstEXP", [this] { estimator_Click(QStringLiteral("frmCalcExpTSF")); }},
        {"mnuEstTHM", [this] { estimator_Click(QStringLiteral("frmcalcThmTSF")); }},
        {"mnuEstHYD", [this] { estimator_Click(QStringLiteral("frmCalcHydTSF")); }},
        {"mnuHelpSub", [this] { mnuHelpSub_Click(); }},
        {"mnuSupport", [this] { web_Click(QStringLiteral("TechSupport")); }},
        {"mnuRegister", [this] { web_Click(QStringLiteral("Register")); }},
        {"mnuWebSite", [this] { web_Click(QStringLiteral("Web")); }},
        {"mnuDemo", [this] { mnuDemo_Click(); }},
        {"mnuAboutSub", [this] { mnuAboutSub_Click(); }},
    };
    for (const MenuEntry& e : kMenus) {
        const QString name = QLatin1String(e.name);
        QAction* action = nullptr;
        if (e.submenu) {
            QMenu* parent = menus.value(QLatin1String(e.parent));
            QMenu* m =
                parent ? parent->addMenu(QLatin1String(e.caption)) : menuBar()->addMenu(QLatin1String(e.caption));
            m->setObjectName(name);
            menus.insert(name, m);
            action = m->menuAction();
        } else {
            action = menus.value(QLatin1String(e.parent))->addAction(QLatin1String(e.caption));
            if (const auto h = handlers.value(name)) connect(action, &QAction::triggered, this, [h] { h(); });
        }
        action->setObjectName(name);
        if (*e.shortcut) action->setShortcut(QKeySequence(QLatin1String(e.shortcut)));
        if (e.help) setHelpContextId(action, e.help);
    }
    windowsMenu_ = menus.value(QStringLiteral("mnuWindows"));
    // The list is kept current as windows come, go, change their captions and take turns
    // (see eventFilter too), not only when the menu opens: a menu bar that the desktop draws itself reads the items
    // without opening it, and an empty menu does not open there.
    connect(windowsMenu_, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
    connect(area_, &QMdiArea::subWindowActivated, this, [this] {
        fillWindowList();
        followActiveWindow();
    });
    setMenuEnabled(QStringLiteral("mnuPrint"), false);
    setMenuEnabled(QStringLiteral("mnuPrintPreview"), false);
    setMenuVisible(QStringLiteral("mnuSchedule"), false);
}

void BrontavikMain::fillWindowList() {
    windowsMenu_->clear();
    int n = 0;
    for (QMdiSubWindow* sw : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sw->isVisible() || !sw->widget()) continue;  // hidden, or on its way out
        // The caption as the window shows it: a job ID in it as typed, its "&" no mnemonic.
        const auto* form = qobject_cast<const platform::Form*>(sw->widget());
        QString title = form ? form->caption() : sw->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* a = windowsMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
        a->setCheckable(true);
        a->setChecked(sw == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sw = QPointer<QMdiSubWindow>(sw)] {
            if (sw) area_->setActiveSubWindow(sw);
        });
    }
}

namespace {
constexpr QSize kToolIconSize(24, 24);

// The toolbar's pictures as its buttons show them, made once for a device pixel ratio; kept
// as images, which outlive the application object harmlessly.
const QList<QImage>& toolbarPicturesAt(qreal ratio) {
    static qreal madeFor = 0;
    static QList<QImage> images;
    if (madeFor != ratio) {
        // A button keeps its picture at the size it is shown: the style's icon holds every
        // size from 16 to 128 pixels, some 70 KB a button that the window never draws.
        images.clear();
        for (const ToolEntry& t : kTools)
            images << QApplication::style()->standardIcon(t.icon).pixmap(kToolIconSize, ratio).toImage();
        madeFor = ratio;
    }
    return images;
}
}  // namespace

void BrontavikMain::prepareToolbarPictures() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) toolbarPicturesAt(s->devicePixelRatio());
}

void BrontavikMain::buildToolbar() {
    tbToolbar_ = new QToolBar(this);
    tbToolbar_->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar_->setMovable(false);
    tbToolbar_->setFloatable(false);
    tbToolbar_->setOrientation(Qt::Vertical);
    tbToolbar_->setIconSize(kToolIconSize);
    addToolBar(Qt::LeftToolBarArea, tbToolbar_);
    const QList<QImage>& pictures = toolbarPicturesAt(devicePixelRatioF());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const ToolEntry& t = kTools[i];
        QAction* a = tbToolbar_->addAction(QIcon(QPixmap::fromImage(pictures[i])), QLatin1String(t.tip));
        const QString key = QLatin1String(t.key);
        a->setObjectName(key);
        a->setToolTip(QLatin1String(t.tip));
        connect(a, &QAction::triggered, this, [this, key] { tbToolbar_ButtonClick(key); });
    }
}

void BrontavikMain::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbStatusBar"));
    sb->setSizeGripEnabled(false);
    for (int i = 1; i <= 7; ++i) {
        auto* l = new QLabel(sb);
        l->setTextFormat(Qt::PlainText);  // the panels show job and tank IDs as typed
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        if (i == 1)
            sb->addWidget(l, 1);
        else {
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(i <= 3 ? 80 : 44);
            sb->addPermanentWidget(l);
        }
        panels_.append(l);
    }
    // Caps, Num and Scroll Lock (panels 4, 5, 7) show what the key events tell of their
    // state (updateLockPanels); they stay empty where the platform tells nothing. Insert
    // is the program's own flag, off at start.
    panels_[5]->setText(QStringLiteral("INS"));
    panels_[5]->setEnabled(insertMode_);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, [this] { updateClock(); });
    clock_->start(1000);
    updateClock();
}

void BrontavikMain::updateLockPanels(const LockStates& states) {
    const std::pair<const std::optional<bool>*, int> panels[] = {
        {&states.caps, 3}, {&states.num, 4}, {&states.scroll, 6}};
    static const char* const texts[] = {"", "", "", "CAPS", "NUM", "", "SCRL"};
    for (const auto& [state, index] : panels) {
        if (!*state) continue;
        panels_[index]->setText(QLatin1String(texts[index]));
        panels_[index]->setEnabled(**state);
    }
}

void BrontavikMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale loc;
    const QString date = loc.toString(now.date(), QLocale::ShortFormat);
    const QString time = loc.toString(now.time(), QLocale::ShortFormat);
    if (panels_[1]->text() != date) panels_[1]->setText(date);
    if (panels_[2]->text() != time) panels_[2]->setText(time);
}

QAction* BrontavikMain::menuAction(const QString& name) const {
    if (!name.startsWith(QLatin1String("mnu"))) return nullptr;
    return menuBar()->findChild<QAction*>(name);
}

QAction* BrontavikMain::toolbarAction(const QString& key) const {
    for (QAction* a : tbToolbar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void BrontavikMain::setMenuEnabled(const QString& name, bool enabled) {
    if (QAction* a = menuAction(name)) a->setEnabled(enabled);
}

void BrontavikMain::setMenuVisible(const QString& name, bool visible) {
    if (QAction* a = menuAction(name)) a->setVisible(visible);
}

bool BrontavikMain::isMenuEnabled(const QString& name) const {
    const QAction* a = menuAction(name);
    return a && a->isEnabled();
}

bool BrontavikMain::isMenuVisible(const QString& name) const {
    const QAction* a = menuAction(name);
    return a && a->isVisible();
}

QString BrontavikMain::statusText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

void BrontavikMain::setStatusText(int panel, const QString& text) {
    if (panel < 1 || panel > panels_.size()) return;
    panels_[panel - 1]->setText(text);
    if (panel != 1) return;
    // The text is the step of the window it is about: one that is loading (loaded, not yet
    // shown) writes its step before it comes to the front; otherwise the active one.
    Form* owner = Forms::activeForm();
    const QList<Form*> loaded = Forms::loadedForms();
    if (!loaded.isEmpty() && loaded.last()->subWindow() && !loaded.last()->subWindow()->isVisible())
        owner = loaded.last();
    if (!owner) return;
    for (auto& [form, step] : stepTexts_)
        if (form == owner) {
            step = text;
            return;
        }
    stepTexts_.push_back({owner, text});
}

const QString* BrontavikMain::stepTextOf(const Form* form) const {
    if (!form || !form->isLoaded()) return nullptr;
    for (const auto& [f, step] : stepTexts_)
        if (f == form) return &step;
    return nullptr;
}

void BrontavikMain::followActiveWindow() {
    // A closed window's step goes with it; a window loaded again writes its own.
    std::erase_if(stepTexts_, [](const auto& entry) { return !entry.first || !entry.first->isLoaded(); });
    const Form* active = Forms::activeForm();
    const QString name = active ? active->objectName() : QString();
    // Print and Preview for a window whose sheet they print, Export for the viewer's pages.
    setMenuEnabled(QStringLiteral("mnuPrint"), !submittalCaller(name, true).isEmpty());
    setMenuEnabled(QStringLiteral("mnuPrintPreview"), !submittalCaller(name, false).isEmpty());
    setMenuEnabled(QStringLiteral("mnuExport"), name == QLatin1String("frmReportViewer"));
    // The step the window now in front wrote. One that wrote none leaves the text, as does
    // none in front while another is open; with none open, the version text.
    const QList<Form*> open = Forms::loadedForms();
    if (const QString* step = stepTextOf(active))
        setStatusText(1, *step);
    else if (!active && std::none_of(open.cbegin(), open.cend(), [](const Form* f) { return f->subWindow(); }))
        setStatusText(1, VersionText());
}

double BrontavikMain::outerWidthTwips() const {
    return platform::pixelsToTwips(frameGeometry().width());
}

double BrontavikMain::statusBarTopTwips() const {
    return platform::pixelsToTwips(statusBar()->geometry().top());
}

void BrontavikMain::showForm(const QString& className) {
    if (Form* f = Forms::byName(className)) {
        f->Load();
        f->Show();
    }
}

void BrontavikMain::showJobSearch() {
    showForm(QStringLiteral("frmjobsearchdialog"));
    // A search still open from the other task goes on with this one, its criteria kept.
    if (Form* f = Forms::find(QStringLiteral("frmjobsearchdialog")); f && f->isLoaded())
        QMetaObject::invokeMethod(f, "takeTaskOfNow");
}

// ---- commands ----------------------------------------------------------------------------

void BrontavikMain::mnuNewJob_Click() {
    command("mnuNewJob_Click", true, [this] {
        // A job header already open is discarded for a fresh one, and the job search with it.
        // The header goes first: Cancel to its "Save?" stops the command with both windows,
        // the task in progress and the status text as they were. Its save writes its own job
        // into the context, so the fresh context is written only after it.
        for (const char* name : {"frmJobHeader", "frmjobsearchdialog"})
            if (Form* f = Forms::find(QLatin1String(name)); f && f->isLoaded()) {
                // Its "Save?" is about this window: the user sees it while deciding.
                if (auto* input = dynamic_cast<TaskInputWindow*>(f); input && input->holdsUnstoredEntries()) f->Show();
                KeptTaskContext keep;
                if (!f->Unload()) return;
            }
        // Without a fresh context the job header would open the previous job.
        if (!ctx::Mode.write(ctx::TaskMode::New) || !ctx::JobID.write(QString()) || !ctx::TankID.write(QString()))
            return;
        showForm(QStringLiteral("frmJobHeader"));
        setStatusText(1, QStringLiteral("Spec a new job"));
    });
}

void BrontavikMain::mnuEditJob_Click() {
    command("mnuEditJob_Click", true, [this] {
        if (!ctx::Mode.write(ctx::TaskMode::Edit)) return;
        showJobSearch();
        setStatusText(1, QStringLiteral("Select a job to edit or delete"));
    });
}

void BrontavikMain::mnuDeleteJob_Click() {
    command("mnuDeleteJob_Click", true, [this] {
        if (!ctx::Mode.write(ctx::TaskMode::Delete)) return;
        showJobSearch();
        setStatusText(1, QStringLiteral("Delete Job/Tanks"));
    });
}

void BrontavikMain::mnuConvert_Click() {
    command("mnuConvert_Click", true, [this] {
        if (!ctx::Mode.write(ctx::TaskMode::New) || !ctx::JobID.write(QString()) || !ctx::TankID.write(QString()))
            return;
        // A conversion input still open from an earlier tank is discarded for a fresh one.
        if (Form* f = Forms::byName(QStringLiteral("frmConvertSteel"))) ShowForTask(*f);
    });
}

namespace {
// Maintain > Contractors or Engineers: the one name list window, named by Mode and its Tag
// (by which it also shows its list's image on its first toolbar button).
void showNameList(ctx::TaskMode mode, const QString& tag, int helpContextId) {
    Form* f = Forms::byName(QStringLiteral("frmEngContMaster"));
    if (!f) return;
    // An open window first settles a name typed for the list it shows; Cancel keeps that
    // list, and its task.
    bool named = true;
    if (f->isLoaded()) QMetaObject::invokeMethod(f, "mayShowList", Q_RETURN_ARG(bool, named), Q_ARG(QString, tag));
    if (named && !ctx::Mode.write(mode)) return;
    f->Load();
    if (named) {
        f->setTag(tag);
        f->setHelpContextId(helpContextId);
        // An open window shows the list just named (Save and Delete write that one).
        QMetaObject::invokeMethod(f, "tagChanged");
    }
    f->Show();
}
}  // namespace

void BrontavikMain::mnuContractors_Click() {
    command("mnuContractors_Click", true,
            [] { showNameList(ctx::TaskMode::Contractors, QStringLiteral("Contractors"), 201); });
}

void BrontavikMain::mnuEngineers_Click() {
    command("mnuEngineers_Click", true,
            [] { showNameList(ctx::TaskMode::Engineers, QStringLiteral("Engineers"), 202); });
}

void BrontavikMain::mnuSetup_Click() {
    command("mnuSetup_Click", true, [this] { showForm(QStringLiteral("frmUserInput")); });
}

void BrontavikMain::modelList_Click(const QString& applicationName) {
    command("mnuReports_Click", true, [&] {
        // The list reads its application from the task context, for the time of the run
        // only: the task in progress gets its own back, as after a print.
        KeptTaskContext keep;
        if (!ctx::TankClass.write(applicationName)) return;
        shell::runCommand(QStringLiteral("ShowReport"), modelListReport(applicationName));
    });
}

void BrontavikMain::mnuSchedule_Click() {
    command("mnuSchedule_Click", false, [] {
        KeptTaskContext keep;
        if (!restoreContextOf(Forms::activeForm())) return;
        shell::runCommand(QStringLiteral("FillScheduleTable"));
        shell::runCommand(QStringLiteral("ShowReport"), QStringLiteral("rptSchedule"));
    });
}

void BrontavikMain::mnuSpecs_Click() {
    platform::setBusyCursor();
    ignoreErrors([this] { showForm(QStringLiteral("frmSpecs")); });
    platform::setDefaultCursor();
}

void BrontavikMain::estimator_Click(const QString& window) {
    command("mnuEstTSFC_Click", true, [&] {
        Form* f = Forms::byName(window);
        if (!f) return;
        f->Load();
        // Opened without a job: there is no job conditions window to return the result to.
        if (auto* ok = f->findChild<QAction*>(QStringLiteral("bttnOK"))) ok->setEnabled(false);
        f->Show();
    });
}

// Metric for the job conditions, the steel conversion input and the shock arrestor
// conditions: their dialogs lay themselves out for the window (command "ShowMetric");
// a program without them beeps. False for any other window.
namespace {
bool metricForInputWindow(const QString& activeWindow) {
    const QString dialog = metricRoute(activeWindow, QString()).dialog;
    if (dialog != QLatin1String("frmMetric") && dialog != QLatin1String("frmMetricZQT")) return false;
    if (!shell::runCommand(QStringLiteral("ShowMetric"), activeWindow)) platform::Prompter::instance().beep();
    return true;
}
}  // namespace

void BrontavikMain::mnuMetric_Click() {
    command("mnuMetric_Click", true, [] {
        const Form* active = Forms::activeForm();
        const QString name = active ? active->objectName() : QString();
        if (metricForInputWindow(name)) return;
        const QString key = name == QLatin1String("frmCalcExpTSF") ? pressedToolbarKey(active) : QString();
        const MetricRoute route = metricRoute(name, key);
        if (route.dialog.isEmpty()) {
            platform::Prompter::instance().beep();
            return;
        }
        // The estimators' entry enables what its Tag names (none in the boiler mode: a beep).
        if (route.dialog == QLatin1String("frmMetricCalc")) {
            shell::runCommand(QStringLiteral("OpenMetricCalc"), route.tag);
            return;
        }
        Form* dialog = Forms::byName(route.dialog);
        if (!dialog) {
            platform::Prompter::instance().beep();  // that dialog is not part of this program
            return;
        }
        dialog->Load();
        if (!route.tag.isEmpty()) dialog->setTag(route.tag);
        dialog->Show();
    });
}

void BrontavikMain::mnuPrint_Click() {
    command("mnuPrint_Click", true, [] {
        const Form* active = Forms::activeForm();
        const QString caller = submittalCaller(active ? active->objectName() : QString(), true);
        if (caller.isEmpty()) return;
        KeptTaskContext keep;
        if (!restoreContextOf(Forms::activeForm())) return;
        shell::runCommand(QStringLiteral("PrintSubmittal"), caller);
    });
}

void BrontavikMain::mnuPrintPreview_Click() {
    command("mnuPrintPreview_Click", true, [] {
        const Form* active = Forms::activeForm();
        const QString caller = submittalCaller(active ? active->objectName() : QString(), false);
        if (caller.isEmpty()) return;
        KeptTaskContext keep;
        if (!restoreContextOf(Forms::activeForm())) return;
        shell::runCommand(QStringLiteral("PreviewSubmittal"), caller);
    });
}

void BrontavikMain::mnuExport_Click(const QString& format) {
    command("mnuExport_Click", false, [&] { shell::runCommand(QStringLiteral("Export"), format); });
}

void BrontavikMain::mnuClose_Click() {
    command("mnuClose_Click", true, [this] {
        if (Form* f = Forms::activeForm(); f && f->isLoaded()) f->Unload();
        // The window now in front shows its own step; else the version text comes back.
        if (!stepTextOf(Forms::activeForm())) SetStatusBarText();
    });
}

void BrontavikMain::mnuExit_Click() {
    // Every other window goes, newest first; a window that keeps itself open (Cancel to
    // its "Save?", No to the question about what was entered there) stops the exit, and
    // the program stays with it in front.
    if (!unloadChildWindows(platform::UnloadMode::Code)) return;
    ignoreErrors([this] {
        if (isMinimized()) return;
        const QRect g = frameGeometry();
        auto settings = runtimeSettings();
        ctx::MainLeft.write(*settings, platform::pixelsToTwips(g.x()));
        ctx::MainTop.write(*settings, platform::pixelsToTwips(g.y()));
        ctx::MainWidth.write(*settings, platform::pixelsToTwips(g.width()));
        ctx::MainHeight.write(*settings, platform::pixelsToTwips(g.height()));
        settings->sync();
    });
    Forms::end();
}

namespace {
// The windows whose closing may ask (and be refused there): those that ask "Save?"
// themselves, and a task's window holding what the user entered and has not stored, or
// whose closing removes its new job. On the way out they are asked first, so that a
// Cancel or a No stops the exit before any window that asks nothing has closed.
bool asksBeforeClosing(const Form& f) {
    static const QStringList asking{QStringLiteral("frmJobHeader"), QStringLiteral("frmValidateRep"),
                                    QStringLiteral("frmEngContMaster"), QStringLiteral("frmUserInput"),
                                    QStringLiteral("frmGMPSelect")};
    return asking.contains(f.objectName()) || ClosingLoses(f);
}
}  // namespace

bool BrontavikMain::unloadChildWindows(platform::UnloadMode mode) {
    // Newest first, the windows that may ask before the others.
    QList<Form*> open;
    const QList<Form*> loaded = Forms::loadedForms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (asksBeforeClosing(**it)) open << *it;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (!asksBeforeClosing(**it)) open << *it;
    for (Form* f : std::as_const(open)) {
        if (!f->isLoaded()) continue;
        // A question the window asks on its way out is seen with the window it is about.
        ignoreErrors([&] { bringWindowToFront(*f); });
        // What the user entered there and has not stored goes only after a question naming
        // its job; No keeps the window, and the program, as they are.
        bool mayClose = true;
        ignoreErrors([&] { mayClose = AskDiscard(*f); });
        if (!mayClose && f->isLoaded()) return false;
        bool closed = true;
        ignoreErrors([&] { closed = f->Unload(mode); });
        if (!closed && f->isLoaded()) return false;
    }
    return true;
}

void BrontavikMain::bringWindowToFront(Form& f) {
    if (QMdiSubWindow* sw = f.subWindow()) {
        if (!sw->isVisible()) return;  // loaded, never shown: nothing to see
        area_->setActiveSubWindow(sw);
        // setActiveSubWindow is silent when the frame is the active one already.
        if (Forms::activeForm() != &f) f.Show();
    } else if (f.isVisible()) {
        f.raise();
        f.activateWindow();
    }
}

void BrontavikMain::mnuHelpSub_Click() {
    showHelpFor(QApplication::focusWidget());
}

void BrontavikMain::web_Click(const QString& pageKey) {
    shell::runCommand(QStringLiteral("LaunchInternetExplorer"), pageKey);
}

void BrontavikMain::mnuDemo_Click() {
    shell::runCommand(QStringLiteral("ShowDemo"),
                      QDir(platform::programFolder()).filePath(QStringLiteral("Demo/BrontavikDemo.htm")));
}

void BrontavikMain::mnuAboutSub_Click() {
    platform::setBusyCursor();
    ignoreErrors([this] { showForm(QStringLiteral("frmAbout")); });
    platform::setDefaultCursor();
}

void BrontavikMain::tbToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("NewJob"))
        mnuNewJob_Click();
    else if (key == QLatin1String("EditJob"))
        mnuEditJob_Click();
    else if (key == QLatin1String("ConvertSteel"))
        mnuConvert_Click();
    else if (key == QLatin1String("DeleteJob"))
        mnuDeleteJob_Click();
    else if (key == QLatin1String("Contractors"))
        mnuContractors_Click();
    else if (key == QLatin1String("Engineers"))
        mnuEngineers_Click();
    else if (key == QLatin1String("Help"))
        mnuHelpSub_Click();
    else if (key == QLatin1String("WebSite"))
        web_Click(QStringLiteral("Web"));
    else if (key == QLatin1String("Close"))
        mnuClose_Click();
    else if (key == QLatin1String("Exit"))
        mnuExit_Click();
}

// ---- keys and closing --------------------------------------------------------------------

bool BrontavikMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            // A child window joins or leaves the MDI area: the Windows list follows, and when
            // one has gone, the menus and the status text follow the window now in front.
            if (watched == area_->viewport()) {
                fillWindowList();
                if (event->type() == QEvent::ChildRemoved) followActiveWindow();
            }
            break;
        case QEvent::WindowTitleChange:
            if (qobject_cast<QMdiSubWindow*>(watched) && watched->parent() == area_->viewport()) fillWindowList();
            break;
        case QEvent::ShortcutOverride: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (isEditingKey(ke) && isTextBox(watched) && watched == QApplication::focusWidget()) {
                event->accept();  // the key goes to the box, not to the menu command
                return true;
            }
            // Any other shortcut of the menus runs its command whatever control of this window
            // has the keyboard: nothing on the key's way up takes it for itself (a line box
            // would take Ctrl+E as the end of its line).
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
                isMenuShortcut(menuBar(), ke)) {
                event->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            // The release of a lock key carries its new state.
            updateLockPanels(
                lockStatesOf(QGuiApplication::platformName(), static_cast<QKeyEvent*>(event)->nativeModifiers()));
            break;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            updateLockPanels(lockStatesOf(QGuiApplication::platformName(), ke->nativeModifiers()));
            // The key comes to the window first, then to the widget that takes it (the open
            // menu, else the focused control): F1 is answered there.
            if (ke->key() == Qt::Key_F1 && ke->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
                // In an open menu, the topic of the highlighted item; the menus close first.
                int topic = 0;
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    const QAction* a = menu->activeAction();
                    topic = a ? a->property("helpContextId").toInt() : 0;
                    for (int open = 0; open < 8 && QApplication::activePopupWidget(); ++open)
                        QApplication::activePopupWidget()->close();
                }
                // A menu bar taken by the keyboard (Alt, or a menu opened with it) keeps the
                // keyboard after the help closes, with nothing highlighted and no key doing
                // anything: Escape there gives it back to the control it came from.
                if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(bar, &escape);
                    // With no control to go back to (no window open), the window keeps it.
                    if (bar->hasFocus()) bar->clearFocus();
                }
                if (topic > 0)
                    showHelpTopic(topic);
                else
                    showHelpFor(QApplication::focusWidget());
                return true;
            }
            if (ke->key() == Qt::Key_Insert && ke->modifiers() == Qt::NoModifier && !ke->isAutoRepeat()) {
                QObject* first = QApplication::focusWidget() ? static_cast<QObject*>(QApplication::focusWidget())
                                                             : static_cast<QObject*>(QApplication::activeWindow());
                if (watched == first) {
                    insertMode_ = !insertMode_;
                    panels_[5]->setEnabled(insertMode_);
                }
            }
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void BrontavikMain::closeEvent(QCloseEvent* event) {
    // The frame's close box: the child windows go first, newest first, and may refuse.
    if (!unloadChildWindows(platform::UnloadMode::MdiForm)) {
        event->ignore();
        return;
    }
    event->accept();
    Forms::end();
}
