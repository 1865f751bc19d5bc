/*
 * Answers the views' questions about a home page given by its raw value. The text, symbol and tint
 * getters share one lookup, and tintColor() turns the tint name from it into a colour. The object
 * keeps no state of its own.
 */
#include "HomePageCatalog.h"

#include "Core/Settings/HomePages.h"

#include <QHash>

namespace larkspire {

namespace {

// An unknown raw value gives a default look instead of an error, so the getters return that look's
// default fields.
HomePageLook catalogLook(const QString& page)
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    return known ? homePageLook(*known) : HomePageLook {};
}

} // namespace

HomePageCatalog::HomePageCatalog(QObject* parent) : QObject(parent)
{
}

QStringList HomePageCatalog::allPages() const
{
    return homePageRawValues(allHomePages());
}

QString HomePageCatalog::title(const QString& page)
{
    return catalogLook(page).title;
}

QString HomePageCatalog::subtitle(const QString& page)
{
    return catalogLook(page).subtitle;
}

QString HomePageCatalog::icon(const QString& page)
{
    return catalogLook(page).icon;
}

QString HomePageCatalog::tint(const QString& page)
{
    return catalogLook(page).tint;
}

QColor HomePageCatalog::tintColor(const QString& page)
{
    // Built on the first call and shared by later ones.
    static const QHash<QString, QColor> standard {
        {QStringLiteral("pink"), QColor(255, 45, 85)},
        {QStringLiteral("orange"), QColor(255, 149, 0)},
        {QStringLiteral("gray"), QColor(142, 142, 147)},
        {QStringLiteral("blue"), QColor(0, 122, 255)},
        {QStringLiteral("green"), QColor(52, 199, 89)},
        {QStringLiteral("teal"), QColor(48, 176, 199)},
        {QStringLiteral("indigo"), QColor(88, 86, 214)},
        {QStringLiteral("yellow"), QColor(255, 204, 0)},
        {QStringLiteral("cyan"), QColor(50, 173, 230)},
        {QStringLiteral("mint"), QColor(0, 199, 190)},
        {QStringLiteral("purple"), QColor(175, 82, 222)},
        {QStringLiteral("red"), QColor(255, 59, 48)},
    };
    // The fallback equals the "gray" entry, so an unknown page or a tint name outside the table
    // comes out gray.
    return standard.value(tint(page), QColor(142, 142, 147));
}

QString HomePageCatalog::firstPage(const QStringList& order, const QStringList& disabled)
{
    // The order alone decides: with order a, b, c and a disabled, the result is b. Names are
    // compared as plain strings and not checked against the known pages.
    for (const QString& page : order) {
        if (!disabled.contains(page)) {
            return page;
        }
    }
    // Returned even when the media player is itself disabled, so the caller always gets a page
    // name.
    return rawValue(HomePages::mediaPlayer);
}

} // namespace larkspire
