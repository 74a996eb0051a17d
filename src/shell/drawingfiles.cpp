#include "shell/drawingfiles.h"

#include "platform/programfolder.h"

#include <QDir>

namespace {
// A catalog name that must stay a plain file name inside the drawings folder.
bool isPlainName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}
}  // namespace

QString tankDrawingFile(const QString& drawingKey, const QString& ext) {
    if (!isPlainName(drawingKey) || !isPlainName(ext)) return QString();
    return QDir(platform::programFolder()).filePath(QStringLiteral("Drawings/") + drawingKey + QLatin1Char('.') + ext);
}
