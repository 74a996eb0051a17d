#include "platform/cursor.h"
#include "platform/errortrap.h"
#include "platform/geometry.h"
#include "platform/logging.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/version.h"
#include "shell/windowservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

namespace {
const platform::FormRegistrar<frmError> kRegistered("frmError");
}  // namespace

namespace {
std::function<void(const QString&)>& listener() {
    static std::function<void(const QString&)> l;
    return l;
}

void tellListener(const QString& report) {
    try {
        if (listener()) listener()(report);
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError listener"), std::current_exception());
    }
}

QStringList& secrets() {
    static QStringList s;
    return s;
}

const QString kCrLf = QStringLiteral("\r\n");

// The locale's general date: short date and the time with seconds.
QString generalDate(const QDateTime& when) {
    const QLocale loc;
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));  // no time zone
    return loc.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           loc.toString(when.time(), timeFormat.trimmed());
}
}  // namespace

void setErrorReportListener(std::function<void(const QString&)> l) { listener() = std::move(l); }

void setReportSecrets(const QStringList& list) {
    secrets().clear();
    for (const QString& s : list)
        if (!s.isEmpty()) secrets().append(s);
}

QString maskSecrets(const QString& text) {
    QString t = text;
    for (const QString& s : secrets()) t.replace(s, QStringLiteral("********"), Qt::CaseSensitive);
    return t;
}

QString ErrorReportText(qint32 number, const QString& description, const QString& lastDllError,
                        const QString& errorSource, const QString& codeSource, const QDateTime& when) {
    const QString systemSource = errorSource.isEmpty() ? codeSource : errorSource;
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QStringList lines = {
        QStringLiteral("ERROR MESSAGE"),
        QStringLiteral("Version: ") + VersionNumber(),
        QStringLiteral("Date: ") + generalDate(when),
        QStringLiteral("Error No. ") + QString::number(number),
        QStringLiteral("Desc: ") + maskSecrets(description),
        QStringLiteral("DLL: ") + lastDllError,
        QStringLiteral("System Source: ") + maskSecrets(systemSource),
        QStringLiteral("Code Source: ") + maskSecrets(codeSource),
        QStringLiteral("Path: ") + QDir::toNativeSeparators(platform::programFolder()),
        QStringLiteral("File Description:") + FileDescription(),
        QStringLiteral("Instance:") + QString::number(InstanceHandle()),
        QStringLiteral("PrevInstance:") + (PrevInstance() ? QStringLiteral("True") : QStringLiteral("False")),
        // Two further properties of the program: its file name and its release date.
        QStringLiteral("Other: ") + exe + ReleaseDate(),
    };
    return lines.join(kCrLf);
}

void ReportError(qint32 number, const QString& description, const QString& lastDllError,
                 const QString& errorSource, const QString& codeSource, platform::Connection* cn1,
                 platform::Connection* cn2, const QString& splash) noexcept {
    const bool atStartUp = splash == QLatin1String("Splash");
    QString report;
    try {
        // Each step on its own: a failing one must not keep the user from the report.
        try {
            BrontavikMain::load().setStatusText(1, QStringLiteral("Error"));
        } catch (...) {
            platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError status bar"),
                                    std::current_exception());
        }
        for (platform::Connection* cn : {cn1, cn2}) {
            try {
                if (cn && cn->isOpen()) cn->close();
            } catch (...) {
                platform::logPassedOver(platform::lcDb(), QStringLiteral("ReportError closing a connection"),
                                        std::current_exception());
            }
        }
        platform::setDefaultCursor();
        report = ErrorReportText(number, description, lastDllError, errorSource, codeSource);
        tellListener(report);

        frmError& f = platform::Forms::get<frmError>();
        f.Load();
        if (atStartUp) f.setTag(QStringLiteral("Splash"));
        f.setReportText(report);
        if (BrontavikMain* m = BrontavikMain::instance(); m && !m->isVisible()) m->showMain();
        f.Show();
        if (atStartUp) f.setTag(QStringLiteral("Splash"));
        if (!f.isLoaded()) throw std::runtime_error("the error window did not open");
        f.setFocus();
        return;
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError error window"),
                                std::current_exception());
    }
    // The window could not be shown: a plain message box, and at start-up the end.
    try {
        if (report.isEmpty()) {
            report = QStringLiteral("Error No. %1\r\nDesc: %2\r\nCode Source: %3")
                         .arg(number)
                         .arg(maskSecrets(description), maskSecrets(codeSource));
            tellListener(report);
        }
        platform::Prompter::instance().msgBox(report, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              QStringLiteral("Error"));
        if (atStartUp) platform::Forms::end();
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError message box"),
                                std::current_exception());
    }
}

void ReportError(const platform::Error& e, const QString& codeSource, platform::Connection* cn1,
                 platform::Connection* cn2, const QString& splash) noexcept {
    ReportError(e.number(), e.description(), QStringLiteral("0"), e.source(), codeSource, cn1, cn2, splash);
}

void ReportError(const std::exception& e, const QString& codeSource, const QString& splash) noexcept {
    ReportError(platform::kErrInvalidUse, QString::fromLocal8Bit(e.what()), QStringLiteral("0"), QString(),
                codeSource, nullptr, nullptr, splash);
}

void installErrorTrap() {
    platform::setErrorTrapHandler([](const std::exception& e, const QString& codeSource) {
        if (const auto* pe = dynamic_cast<const platform::Error*>(&e)) ReportError(*pe, codeSource);
        else ReportError(e, codeSource);
    });
}

// ---- the error window ------------------------------------------------------------------

frmError::frmError() : Form(QStringLiteral("frmError")) {}

void frmError::createControls() {
    QWidget* b = body();
    lblTechSupport_ = new QLabel(b);
    lblTechSupport_->setObjectName(QStringLiteral("lblTechSupport"));
    lblTechSupport_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTechSupport_->setWordWrap(true);
    lblTechSupport_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTechSupport_->setAutoFillBackground(true);
    lblTechSupport_->setBackgroundRole(QPalette::Base);
    lblTechSupport_->setForegroundRole(QPalette::Text);
    lblTechSupport_->setTextFormat(Qt::PlainText);
    lblTechSupport_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTechSupport_->setText(platform::displayText(report_));
    platform::placeTwips(lblTechSupport_, 120, 120, 6735, 3015);

    auto* label1 = new QLabel(
        QStringLiteral("If you click on the Technical Support button, you can paste this error message on the "
                       "website and send it to Tolmere Company."),
        b);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    platform::placeTwips(label1, 120, 3240, 6735, 480);

    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), b);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* cmdTech = new QPushButton(QStringLiteral("&Technical Support"), b);
    cmdTech->setObjectName(QStringLiteral("cmdTechSupport"));
    auto* cmdDemo = new QPushButton(b);
    cmdDemo->setObjectName(QStringLiteral("cmdDemo"));
    cmdDemo->setToolTip(QStringLiteral("How do I paste to Technical Support?"));
    cmdDemo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdDemo->setIconSize(QSize(24, 24));
    platform::placeTwips(cmdOK, 0, 3840, 1575, 375);
    platform::placeTwips(cmdTech, 0, 3840, 1935, 375);
    platform::placeTwips(cmdDemo, 0, 3780, 495, 495);
    setFocusProxy(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdTech, &QPushButton::clicked, this, [this] { cmdTechSupport_Click(); });
    connect(cmdDemo, &QPushButton::clicked, this, [this] { cmdDemo_Click(); });
}

void frmError::onLoad() {
    platform::setDefaultCursor();
    setCaption(QStringLiteral("Error"));
    setTwipsSize(7050, 4965);
    setTwipsPosition(0, 0);
    // OK ends at half the width, Technical Support starts there, Demo sits at the right.
    const double width = twipsGeometry().width;
    auto* cmdOK = body()->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* cmdTech = body()->findChild<QPushButton*>(QStringLiteral("cmdTechSupport"));
    auto* cmdDemo = body()->findChild<QPushButton*>(QStringLiteral("cmdDemo"));
    cmdOK->move(platform::twipsToPixels(width / 2 - platform::pixelsToTwips(cmdOK->width())), cmdOK->y());
    cmdTech->move(platform::twipsToPixels(width / 2), cmdTech->y());
    cmdDemo->move(platform::twipsToPixels(width - platform::pixelsToTwips(cmdDemo->width()) - 150), cmdDemo->y());
    setFixedDialogFrame(*this);
}

void frmError::setReportText(const QString& text) {
    report_ = text;
    if (lblTechSupport_ && isLoaded()) lblTechSupport_->setText(platform::displayText(text));
}

void frmError::cmdOK_Click() {
    if (Tag() == QLatin1String("Splash")) {
        platform::Forms::end();
        return;
    }
    Unload();
}

void frmError::cmdTechSupport_Click() {
    platform::Prompter::instance().setClipboardText(report_);
    shell::runCommand(QStringLiteral("LaunchInternetExplorer"), QStringLiteral("TechSupport"));
}

void frmError::cmdDemo_Click() {
    shell::runCommand(QStringLiteral("ShowDemo"), QDir(platform::programFolder()).filePath(QStringLiteral("Demo/ErrorDemo.htm")));
}
