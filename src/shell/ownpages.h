#pragma once
// The addresses the page view program (shell/ui/webview/pageviewmain.cpp) loads while the
// program runs as root: the program's own pages only, the files of the demonstration and help
// folders of the program folder. As root the engine runs without its sandbox, and any other
// page, a local one too, could read files of the system and show them, even with scripts off
// (an XML page's stylesheet reads other files through document()). The check applies to every
// load, a page's pictures and stylesheets too. A link is resolved before the check, so none
// leads out of those folders; a file that is not there is not one of them. The engine's blank
// page and the inline note shown in place of a refused page (about:blank, data:) hold nothing of
// the system: a page of no file reaches no file. Header only, as the page view program links
// none of the program's libraries.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace pageview {

// The page view's argument that names the program folder.
inline QString programFolderOption() {
    return QStringLiteral("--program-folder");
}

// The folders of the program's own pages in a program folder.
inline QStringList ownPageFolders(const QString& programFolder) {
    if (programFolder.isEmpty()) return {};
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral("Demo")), folder.filePath(QStringLiteral("Help"))};
}

// Whether the address may be loaded as root: a file in one of the own pages' folders (links
// resolved), about:blank or an inline (data:) page.
inline bool isOwnPage(const QUrl& url, const QString& programFolder) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data")) return true;
    if (scheme == QLatin1String("about")) return url.path() == QLatin1String("blank");
    if (scheme != QLatin1String("file") || !url.host().isEmpty()) return false;
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty()) return false;
    for (const QString& folder : ownPageFolders(programFolder)) {
        const QString own = QFileInfo(folder).canonicalFilePath();
        if (!own.isEmpty() && file.startsWith(own + QLatin1Char('/'))) return true;
    }
    return false;
}

}  // namespace pageview
