/*
 * Turns exceptions into one line of text and writes info-level lines for errors the program passes
 * over on purpose. The exception_ptr overloads rethrow to reach the std::exception overload, which
 * prefers an Error's number, description and source over what(). Both logPassedOver overloads
 * catch everything, so they can be called from catch blocks and noexcept code.
 */
#include "platform/logging.h"

#include "platform/error.h"

namespace platform {

// Warnings show by default; the passed-over errors are logged at info level.
Q_LOGGING_CATEGORY(lcDb, "brontavik.db", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "brontavik.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReport, "brontavik.report", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRegistry, "brontavik.registry", QtWarningMsg)

QString describeError(const std::exception& e) {
    // Only a platform::Error carries a number and source, so it is tried first; any other
    // exception falls back to what().
    if (const auto* pe = dynamic_cast<const Error*>(&e)) {
        QString text = QString::number(pe->number()) + QLatin1Char(' ') + pe->description();
        if (!pe->source().isEmpty()) text += QStringLiteral(" [") + pe->source() + QLatin1Char(']');
        return text;
    }
    return QString::fromLocal8Bit(e.what());
}

QString sourcePlace(const char* file, unsigned line) {
    QString path = QString::fromUtf8(file);
    const qsizetype src = path.lastIndexOf(QStringLiteral("src/"));
    if (src >= 0) path = path.mid(src + 4);
    return path + QLatin1Char(':') + QString::number(line);
}

QString describeError(std::exception_ptr e) {
    if (!e) return QStringLiteral("no error");
    try {
        // An exception_ptr can only be inspected by rethrowing it and catching by type.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return describeError(ex);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logPassedOver(const QLoggingCategory& category, const QString& where, std::exception_ptr e) noexcept {
    try {
        // Building the text can itself throw, which noexcept forbids from escaping, so it is
        // caught here.
        logPassedOver(category, where, describeError(e));
    } catch (...) {
    }
}

void logPassedOver(const QLoggingCategory& category, const QString& where, const QString& what) noexcept {
    try {
        qCInfo(category).noquote() << "passed over in" << where << "-" << what;
    } catch (...) {
        // Logging itself failed: there is nowhere left to tell.
    }
}

}  // namespace platform
