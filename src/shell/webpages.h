#pragma once
// The program's doors to the web, without a window: which page of the maker's site a
// page key opens, where the maker's site and the browser's search page are (settings with
// a placeholder on a reserved example domain until an installer names the real ones),
// how a typed address becomes one, and the rules of the program's own browser window:
// its list of visited addresses and the sizes its Resize gives.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace web {

// Where the maker's site is until a setting names it.
QString placeholderSite();

// The maker's home page from a setting's text: an http or https address with a host (an
// empty path becomes "/"). Anything else (missing, empty, another scheme, no host) gives the
// placeholder, so no setting can turn a page key into a local file or a command.
QUrl homePageFrom(const std::optional<QString>& setting);
// The maker's site from the settings (current user, then local machine).
QUrl makerSite();

// The page of a key: "Register" the registration page, "TechSupport" the support page,
// both at the root of the home page's site (the keys compare exactly); any other key the
// home page.
QUrl webPageAddress(const QString& pageKey, const QUrl& homePage);
QUrl webPageAddress(const QString& pageKey);

// The browser's Home and Search pages: the maker's home page, and the search page of the
// settings ("/search" on the maker's site when none is named).
QUrl browserHomePage();
QUrl browserSearchPage();

// What an address typed or handed over stands for: a web address, or a local file given
// as a path; an invalid address (nothing to open) for an empty text and for a script
// address (javascript:), which would run in the page shown.
QUrl addressToUrl(const QString& text);

// The visited-address list after the browser reached an address: an entry equal to it
// (exact comparison, the first from the top) leaves its place, and the address becomes
// the first entry.
QStringList addressListAfterNavigation(QStringList list, const QString& address);

// The browser window's Resize, in twips: the address box and the page take the inner
// width less 100, the page the height below the address strip less 100; never below 0.
struct BrowserSizes {
    double addressWidth;
    double pageWidth;
    double pageHeight;
};
BrowserSizes browserSizes(double innerWidth, double innerHeight, double stripTop, double stripHeight);

// What the browser's caption says while a page loads.
inline QString workingCaption() {
    return QStringLiteral("Working...");
}

}  // namespace web
