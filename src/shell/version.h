#pragma once
#include <QString>

// The program's version information.
inline constexpr int kVersionMajor = BRONTAVIK_VERSION_MAJOR;
inline constexpr int kVersionMinor = BRONTAVIK_VERSION_MINOR;
inline constexpr int kVersionRevision = BRONTAVIK_VERSION_PATCH;
// The application title: the about box's title and its messages' title.
inline QString ApplicationTitle() { return QStringLiteral("Tolmere Company Brontavik Program"); }
inline QString ProductName() { return QStringLiteral("Brontavik"); }
inline QString FileDescription() { return QStringLiteral("Brontavik tank sizing and selection"); }
inline QString ReleaseDate() { return QStringLiteral("12/13/2026"); }
inline QString VersionNumber() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
