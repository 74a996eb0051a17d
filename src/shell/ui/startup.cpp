#include "shell/ui/startup.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/logging.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/readahead.h"
#include "platform/vbnumbers.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/userschema.h"
#include "shell/version.h"
#include "shell/ui/windowservices.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
const platform::FormRegistrar<frmSplash> kSplashRegistered("frmSplash");
const platform::FormRegistrar<frmDatabasePath> kPathRegistered("frmDatabasePath");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

namespace {
const QString kUserFileShown = shownUserFileName();

// The start-up picture: a bladder tank beside the product's name. An image, not a pixmap:
// it is drawn off the window thread (drawing on an image, text included, may be).
QImage splashPicture(QSize size) {
    QImage pm(size, QImage::Format_RGB32);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tank(40, 60, 90, 190);
    QLinearGradient steel(tank.topLeft(), tank.topRight());
    steel.setColorAt(0, QColor(40, 80, 150));
    steel.setColorAt(0.45, QColor(120, 165, 225));
    steel.setColorAt(1, QColor(30, 60, 120));
    p.setPen(QPen(QColor(20, 40, 90), 2));
    p.setBrush(steel);
    p.drawRoundedRect(tank, 40, 28);
    p.setPen(QPen(QColor(230, 240, 255), 2, Qt::DashLine));
    p.drawLine(QPointF(tank.left() + 8, tank.center().y()), QPointF(tank.right() - 8, tank.center().y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 90));
    p.drawRect(QRectF(tank.center().x() - 8, tank.bottom(), 16, 18));
    p.drawRect(QRectF(tank.left() + 5, tank.bottom() + 18, tank.width() - 10, 6));

    p.setPen(QColor(20, 40, 90));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(145, 90, size.width() - 150, 40), Qt::AlignLeft | Qt::AlignVCenter, ProductName());
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(147, 132, size.width() - 150, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Tank sizing and selection"));
    p.drawText(QRectF(147, 175, size.width() - 150, 20), Qt::AlignLeft, QStringLiteral("Tolmere Company"));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(147, 195, size.width() - 150, 20), Qt::AlignLeft,
               QStringLiteral("Version ") + VersionNumber());
    return pm;
}

// The user file at this program's data version: an older one is brought up to date; one
// saved by a newer program is refused with a message, left untouched, and the program ends.
bool acceptUserFileVersion(platform::Connection& cn) {
    try {
        upgradeUserFile(cn);
        return true;
    } catch (const platform::Error& e) {
        if (e.number() != kErrUserFileTooNew) throw;
        cn.close();
        platform::setDefaultCursor();
        platform::Prompter::instance().msgBox(e.description(), platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              ProductName());
        platform::Forms::end();
        return false;
    }
}

void showDatabasePathWindow() {
    BrontavikMain& main = BrontavikMain::load();
    main.showMain();
    platform::Forms::get<frmDatabasePath>().Show();
}
}  // namespace

// ---- frmSplash ---------------------------------------------------------------------------

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash")) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
}

void frmSplash::createControls() {
    body()->setAutoFillBackground(true);
    QPalette pal = body()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body()->setPalette(pal);
    // clang-format off
    const platform::Control table[] = {
        {K::Image, "imgSplash", {}, {}, {}, {0, 0, 5025, 4890}, -1, {.style = S::BoxBorder}},
        {K::Timer, "Timer1", &timer_},
    };
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);
    imgSplash_ = built.get<QLabel>(QStringLiteral("imgSplash"));
    // The picture's text waits for the font configuration read ahead at start. Drawn on a
    // thread of its own, the picture takes its time beside this thread's, which meanwhile
    // makes the main window's toolbar pictures (they hold no text) and shows the window;
    // it is in place before the window's first paint (onLoad).
    const QSize size = imgSplash_->size();
    pictureMade_ = std::async(std::launch::async, [size] {
        platform::ReadAhead::wait();
        return splashPicture(size);
    });
    BrontavikMain::prepareToolbarPictures();
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSplash::onLoad() {
    trapErrors(
        QStringLiteral("frmSplash.Load"),
        [this] {
            platform::setBusyCursor();
            setFixedSize(platform::twipsToPixels(5025), platform::twipsToPixels(4890));
            if (const QScreen* s = QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - rect().center());
            Show();
            // A display paints the window from the event loop: with its picture.
            if (pictureMade_.valid()) imgSplash_->setPixmap(QPixmap::fromImage(pictureMade_.get()));
            timer_->start(500);
        },
        QStringLiteral("Splash"));
}

void frmSplash::Timer1_Timer() {
    if (timer_) timer_->stop();
    platform::Connection cn;
    int flag = 2;
    try {
        platform::setBusyCursor();
        cn.open(dbConnection(QStringLiteral("User")));
        if (!acceptUserFileVersion(cn)) {
            Unload();
            return;
        }
        flag = readFirstTimeFlag(cn);
        cn.close();
    } catch (const platform::Error& e) {
        if (isUserFileFailure(e)) {
            // The path window only: no error window that would end the program under it.
            cn.close();
            ignoreErrors([] { showDatabasePathWindow(); });
            platform::setDefaultCursor();
        } else {
            ReportError(e, QStringLiteral("frmSplash.Timer"), &cn, nullptr, QStringLiteral("Splash"));
        }
        Unload();
        return;
    } catch (const std::exception& e) {
        cn.close();
        ReportError(e, QStringLiteral("frmSplash.Timer"), QStringLiteral("Splash"));
        Unload();
        return;
    }
    const bool ok = trapErrors(
        QStringLiteral("frmSplash.Timer"),
        [this, flag] {
            BrontavikMain::load().showMain();
            Unload();
            if (const QString problem = catalogProblem(); !problem.isEmpty()) {
                platform::setDefaultCursor();
                platform::Prompter::instance().msgBox(problem, platform::MsgButtons::OK,
                                                      platform::MsgIcon::Exclamation, ProductName());
            }
            if (flag == 0)
                if (platform::Form* first = platform::Forms::byName(QStringLiteral("frmFirstTime"))) first->Show();
        },
        QStringLiteral("Splash"));
    if (ok) platform::setDefaultCursor();
    else Unload();
}

// ---- frmDatabasePath ---------------------------------------------------------------------

frmDatabasePath::frmDatabasePath() : Form(QStringLiteral("frmDatabasePath")) {}

void frmDatabasePath::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Label, "Label1", {}, "Database Path", {}, {120, 150, 2400, 255}},
        {K::TextBox, "txtPath", &txtPath_, {}, {}, {120, 420, 5985, 330}, 0},
        {K::Button, "cmdOpen", {}, "&Find", {}, {6225, 400, 1215, 375}, 1},
        {K::Button, "OKButton", {}, "OK", {}, {4890, 1020, 1215, 375}, 2, {.style = S::DefaultButton}},
        {K::Button, "CancelButton", {}, "Cancel", {}, {6225, 1020, 1215, 375}, 3},
    };
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);
    built.get<QLabel>(QStringLiteral("Label1"))->setBuddy(txtPath_);
    connect(built.get<QPushButton>(QStringLiteral("cmdOpen")), &QPushButton::clicked, this,
            [this] { cmdOpen_Click(); });
    connect(built.get<QPushButton>(QStringLiteral("OKButton")), &QPushButton::clicked, this,
            [this] { OKButton_Click(); });
    connect(built.get<QPushButton>(QStringLiteral("CancelButton")), &QPushButton::clicked, this,
            [this] { CancelButton_Click(); });
    connect(txtPath_, &QLineEdit::returnPressed, this, [this] { OKButton_Click(); });
}

void frmDatabasePath::onLoad() {
    trapErrors(QStringLiteral("frmDatabasePath.Load"), [this] {
        setCaption(QStringLiteral("Enter Database Path..."));
        setTwipsSize(7695, 2280);
        setWindowStateVb(Qt::WindowNoState);
        CenterInMainWindow(*this);
        setFixedDialogFrame(*this);
        platform::setDefaultCursor();
    });
}

void frmDatabasePath::onActivate() { setWindowStateVb(Qt::WindowNoState); }

void frmDatabasePath::onUnload(bool&) { SetStatusBarText(); }

namespace {
// The window's own handling: the error in a message box, then on with the next step.
void showPathError(const std::exception& e) {
    platform::setDefaultCursor();
    const auto* pe = dynamic_cast<const platform::Error*>(&e);
    const QString text = pe ? QString::number(pe->number()) + QLatin1Char(' ') + pe->description()
                            : QStringLiteral("5 ") + QString::fromLocal8Bit(e.what());
    ignoreErrors([&] {
        platform::Prompter::instance().msgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              QStringLiteral("Error"));
    });
}
}  // namespace

void frmDatabasePath::cmdOpen_Click() {
    try {
        // Start where the user file is expected; a cancelled dialog leaves the path as it was.
        QString folder = databaseDirectory();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
        const auto chosen = platform::Prompter::instance().openFileName(
            QString(), QStringLiteral("Database Files|*.db"), QDir(folder).filePath(kUserFileShown));
        if (chosen && !chosen->isEmpty()) txtPath_->setText(QDir::toNativeSeparators(*chosen));
    } catch (const std::exception& e) {
        showPathError(e);
    }
}

void frmDatabasePath::OKButton_Click() {
    if (!txtPath_->text().isEmpty() && !SaveDatabasePath()) return;  // refused: the window stays
    Unload();
}

void frmDatabasePath::CancelButton_Click() { platform::Forms::end(); }

bool frmDatabasePath::SaveDatabasePath() {
    try {
        const DatabasePathCheck check = checkDatabasePath(txtPath_->text());
        if (!check.ok()) {
            platform::Prompter::instance().msgBox(check.message, platform::MsgButtons::OK,
                                                  platform::MsgIcon::Exclamation, QStringLiteral("Invalid"));
            txtPath_->setFocus();
            return false;
        }
        // A folder that could not be recorded keeps the window open (the user has been told).
        if (!ctx::DatabaseDirectory.write(check.folder)) return false;
        platform::closeKeptConnections();  // the files of the folder left behind
        return true;
    } catch (const std::exception& e) {
        showPathError(e);
        return false;
    }
}
