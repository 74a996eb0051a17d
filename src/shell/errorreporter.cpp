#include "shell/errorguard.h"

#include "platform/cursor.h"
#include "platform/prompter.h"

void ReportError(qint32 number, const QString& description, const QString& lastDllError,
                 const QString& errorSource, const QString& codeSource, platform::Connection* cn1,
                 platform::Connection* cn2, const QString& splash) {
    Q_UNUSED(splash);
    try {
        if (cn1) cn1->close();
        if (cn2) cn2->close();
        platform::setDefaultCursor();
        const QString text = QStringLiteral("Error No. %1\nDesc: %2\nDLL: %3\nSystem Source: %4\nCode Source: %5")
                                 .arg(number)
                                 .arg(description, lastDllError, errorSource, codeSource);
        platform::Prompter::instance().msgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              QStringLiteral("Error"));
    } catch (...) {
    }
}

void ReportError(const platform::Error& e, const QString& codeSource, platform::Connection* cn1,
                 platform::Connection* cn2, const QString& splash) {
    ReportError(e.number(), e.description(), QString(), e.source(), codeSource, cn1, cn2, splash);
}

void ReportError(const std::exception& e, const QString& codeSource, const QString& splash) {
    ReportError(platform::kErrInvalidUse, QString::fromLocal8Bit(e.what()), QString(), QString(), codeSource,
                nullptr, nullptr, splash);
}
