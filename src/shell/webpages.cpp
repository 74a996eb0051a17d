/*
 * Turns settings text and typed addresses into QUrls for the program's browser and web pages. Both
 * the home page and the search page pass the same http/https-with-host test, and anything that
 * fails it falls back to the placeholder site. Page keys resolve absolute paths against the home
 * page. The address list and the resize sizes are plain value arithmetic.
 */
#include "shell/webpages.h"

#include "shell/contextvalues.h"

#include <algorithm>

namespace web {
namespace {
// A current-user value that is missing or only blanks falls through to the local-machine value.
std::optional<QString> setting(const ctx::RegistryText& value) {
    if (auto v = value.read(); v && !v->trimmed().isEmpty()) return v;
    return value.readLocalMachine();
}

bool isWebAddress(const QUrl& u) {
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}
}  // namespace

QString placeholderSite() {
    return QStringLiteral("https://www.example.com/");
}

QUrl homePageFrom(const std::optional<QString>& text) {
    // Strict parsing makes malformed text invalid, and isWebAddress then rejects it.
    QUrl u(text.value_or(QString()).trimmed(), QUrl::StrictMode);
    if (!isWebAddress(u)) u = QUrl(placeholderSite());
    if (u.path().isEmpty()) u.setPath(QStringLiteral("/"));
    return u;
}

QUrl makerSite() {
    return homePageFrom(setting(ctx::WebSiteAddress));
}

QUrl webPageAddress(const QString& pageKey, const QUrl& homePage) {
    if (pageKey == QLatin1String("Register")) return homePage.resolved(QUrl(QStringLiteral("/brontavikres.htm")));
    if (pageKey == QLatin1String("TechSupport"))
        return homePage.resolved(QUrl(QStringLiteral("/brontaviksupport.htm")));
    return homePage;
}

QUrl webPageAddress(const QString& pageKey) {
    return webPageAddress(pageKey, makerSite());
}

QUrl browserHomePage() {
    return makerSite();
}

QUrl browserSearchPage() {
    const std::optional<QString> named = setting(ctx::SearchPageAddress);
    const QUrl u(named.value_or(QString()).trimmed(), QUrl::StrictMode);
    if (isWebAddress(u)) return u;
    // No valid search setting: the maker's site with its path replaced by "/search".
    return makerSite().resolved(QUrl(QStringLiteral("/search")));
}

QUrl addressToUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QUrl();
    const QUrl url = QUrl::fromUserInput(t);  // an absolute path is a local file, anything else a web address
    // A script address opens no page: it runs in the page shown, with what that page may read.
    if (url.scheme() == QLatin1String("javascript")) return QUrl();
    return url;
}

// Only the first equal entry is removed. Example: ["b","a","b"] reaching "b" gives ["b","a","b"],
// because the later "b" stays.
QStringList addressListAfterNavigation(QStringList list, const QString& address) {
    const qsizetype at = list.indexOf(address);
    if (at >= 0) list.removeAt(at);
    list.prepend(address);
    return list;
}

// Example: inner 5000 by 4000 twips, strip top 100, strip height 400 gives widths of 4900 and a
// page height of 4000 - 500 - 100 = 3400.
BrowserSizes browserSizes(double innerWidth, double innerHeight, double stripTop, double stripHeight) {
    const double width = std::max(0.0, innerWidth - 100);
    return {width, width, std::max(0.0, innerHeight - (stripTop + stripHeight) - 100)};
}

}  // namespace web
