#pragma once
// A figure of this process's /proc/self/status ("VmHWM:", "VmRSS:"), in kB; -1 when it
// cannot be read. Qt only, so the walking library preloaded into the program can use it.
#include <QByteArray>
#include <QFile>

inline long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}
