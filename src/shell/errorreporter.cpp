/*
 * Builds error reports and shows them. ReportError marks the status bar, closes connections,
 * restores the cursor, formats the report and passes it to the listener and to the error window
 * hook. Each step catches and logs its own failures, which is how ReportError stays noexcept. When
 * the window is missing or throws, the report goes to a message box instead, and at start-up the
 * program ends.
 */
#include "platform/cursor.h"
#include "platform/errortrap.h"
#include "platform/logging.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "shell/appstate.h"
#include "shell/errorguard.h"
#include "shell/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// A function-local static, so it exists on first use, whatever the order of static initialisation.
std::function<void(const QString&)>& listener() {
    static std::function<void(const QString&)> l;
    return l;
}

void tellListener(const QString& report) {
    // A listener that throws is logged and skipped, so a test hook cannot stop the report from
    // being shown.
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
    // For example "HH:mm:ss t" becomes "HH:mm:ss " and the trim below reduces it to "HH:mm:ss".
    timeFormat.remove(QLatin1Char('t'));  // no time zone
    return loc.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           loc.toString(when.time(), timeFormat.trimmed());
}
}  // namespace

ErrorReporterWindows& errorReporterWindows() {
    static ErrorReporterWindows windows;
    return windows;
}

void setErrorReportListener(std::function<void(const QString&)> l) { listener() = std::move(l); }

void setReportSecrets(const QStringList& list) {
    secrets().clear();
    // Empty texts are left out, so masking never searches for an empty pattern.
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
    // Only the description and the two source lines are masked; the DLL, path and other lines are
    // shown as they are.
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
    // Only the exact text "Splash" marks a start-up report; any other value, including an empty
    // one, gives an ordinary report.
    const bool atStartUp = splash == QLatin1String("Splash");
    QString report;
    try {
        // Each step on its own: a failing one must not keep the user from the report.
        try {
            if (errorReporterWindows().markStatusBar) errorReporterWindows().markStatusBar();
        } catch (...) {
            platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError status bar"),
                                    std::current_exception());
        }
        // Null or closed connections are skipped, and a close that throws is only logged, so the
        // second connection is still tried.
        for (platform::Connection* cn : {cn1, cn2}) {
            try {
                if (cn && cn->isOpen()) cn->close();
            } catch (...) {
                platform::logPassedOver(platform::lcDb(), QStringLiteral("ReportError closing a connection"),
                                        std::current_exception());
            }
        }
        // After a failure the next procedure opens its files afresh.
        platform::closeKeptConnections();
        platform::setDefaultCursor();
        // report is set before the window is tried, so the fallback below shows this full text
        // unless the formatting itself threw.
        report = ErrorReportText(number, description, lastDllError, errorSource, codeSource);
        tellListener(report);

        // A missing window is thrown as an error, so it takes the same fallback path as a window
        // that fails.
        if (!errorReporterWindows().showReport) throw std::runtime_error("no error window");
        errorReporterWindows().showReport(report, atStartUp);
        return;
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError error window"),
                                std::current_exception());
    }
    // The window could not be shown: a plain message box, and at start-up the end.
    try {
        // The report is empty only when the formatting or an earlier step threw; in that case the
        // short form is built and the listener is told it here, so the listener hears each report
        // once.
        if (report.isEmpty()) {
            report = QStringLiteral("Error No. %1\r\nDesc: %2\r\nCode Source: %3")
                         .arg(number)
                         .arg(maskSecrets(description), maskSecrets(codeSource));
            tellListener(report);
        }
        platform::Prompter::instance().msgBox(report, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              QStringLiteral("Error"));
        // Outside start-up, or with no hook set, the program goes on after the message box.
        if (atStartUp && errorReporterWindows().endProgram) errorReporterWindows().endProgram();
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), QStringLiteral("ReportError message box"),
                                std::current_exception());
    }
}

void ReportError(const platform::Error& e, const QString& codeSource, platform::Connection* cn1,
                 platform::Connection* cn2, const QString& splash) noexcept {
    // These overloads always pass "0" as the DLL error text.
    ReportError(e.number(), e.description(), QStringLiteral("0"), e.source(), codeSource, cn1, cn2, splash);
}

void ReportError(const std::exception& e, const QString& codeSource, const QString& splash) noexcept {
    // A standard exception has no number or source, so it is reported as kErrInvalidUse with an
    // empty error source; the code source then serves as the system source.
    ReportError(platform::kErrInvalidUse, QString::fromLocal8Bit(e.what()), QStringLiteral("0"), QString(),
                codeSource, nullptr, nullptr, splash);
}

void installErrorTrap() {
    platform::setErrorTrapHandler([](const std::exception& e, const QString& codeSource) {
        if (const auto* pe = dynamic_cast<const platform::Error*>(&e)) ReportError(*pe, codeSource);
        else ReportError(e, codeSource);
    });
}
