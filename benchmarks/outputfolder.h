#pragma once
// The folders a benchmark is told to leave its files in (--keep, --export, --png). One that
// is not there ends the run at its start, saying so, rather than after minutes of timing
// with nothing written; an error met on the way ends it with a non-zero exit and the error's
// words (failed).
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <exception>

inline QByteArray benchName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
}

// Whether the folder named after the option can take the run's files (true when none was
// named); when not, says why on stderr.
inline bool usableFolder(const char* option, const QString& folder) {
    if (folder.isEmpty()) return true;
    const QFileInfo info(folder);
    const char* why = !info.exists() ? "no such folder" : !info.isDir() ? "not a folder" : nullptr;
    if (!why) return true;
    std::fprintf(stderr, "%s: %s %s: %s\n", benchName().constData(), option, qPrintable(folder), why);
    return false;
}

// The exit of a run that an error ended: its words on stderr, and 1.
inline int failed(const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", benchName().constData(), e.what());
    return 1;
}
