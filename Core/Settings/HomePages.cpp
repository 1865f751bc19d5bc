/*
 * Turns home pages into what other code shows and stores: the full page list, a page's texts,
 * symbol and tint, and lists of raw values. The list and both raw-value conversions rest on the
 * RawValueCases table in the header, while the look comes from a switch here, so a new page has to
 * be added to the enumeration, that table and the switch. No state is kept between calls.
 */
#include "Core/Settings/HomePages.h"

namespace larkspire {

QList<HomePages> allHomePages()
{
    QList<HomePages> pages;
    for (HomePages page : allCases<HomePages>()) {
        pages.append(page);
    }
    return pages;
}

HomePageLook homePageLook(HomePages page)
{
    // Builds text keys from a short name that is not always the raw value: localTimer uses
    // "timer", systemStats "stats" and fileConverter "converter". For "vpn" the pair is
    // "settings.homePage.pages.vpn.title" and "settings.homePage.pages.vpn.subtitle".
    const auto keyed = [](const char* name) {
        const QString prefix = QStringLiteral("settings.homePage.pages.") + QLatin1String(name);
        return std::pair<QString, QString> {prefix + QStringLiteral(".title"), prefix + QStringLiteral(".subtitle")};
    };
    const auto look = [](std::pair<QString, QString> texts, const char* icon, const char* tint) {
        return HomePageLook {texts.first, texts.second, QLatin1String(icon), QLatin1String(tint)};
    };
    // The English text goes out unchanged and serves as its own key, so rewording a string here
    // also changes the key it is looked up by.
    const auto plain = [](const char* title, const char* subtitle) {
        return std::pair<QString, QString> {QString::fromUtf8(title), QString::fromUtf8(subtitle)};
    };
    switch (page) {
    case HomePages::mediaPlayer:
        return look(keyed("mediaPlayer"), "music.note", "pink");
    case HomePages::fileShelf:
        return look(
            plain("File Shelf", "Files kept nearby to preview, share or drag out."), "tray.full.fill", "orange");
    case HomePages::camera:
        return look(keyed("camera"), "camera.fill", "gray");
    case HomePages::localTimer:
        return look(keyed("timer"), "timer", "orange");
    case HomePages::vpn:
        return look(keyed("vpn"), "network.badge.shield.half.filled", "blue");
    case HomePages::systemStats:
        return look(keyed("stats"), "cpu", "green");
    case HomePages::fileConverter:
        return look(keyed("converter"), "arrow.trianglehead.2.clockwise.rotate.90", "teal");
    case HomePages::developerTools:
        return look(plain("Developer Tools", "JSON, Base64, UUID, colors, URLs and timestamps. All local."),
            "curlybraces", "indigo");
    case HomePages::reminders:
        return look(plain("Reminders", "Local reminders with a due time."), "checklist", "yellow");
    case HomePages::weather:
        return look(plain("Weather", "Current conditions and a short forecast."), "cloud.sun.fill", "cyan");
    case HomePages::revenue:
        return look(plain("Revenue", "Connected merchant revenue and local observations."), "chart.line.uptrend.xyaxis",
            "mint");
    case HomePages::traffic:
        return look(
            plain("Traffic", "Site visitors, with comparisons calculated locally."), "chart.bar.fill", "purple");
    case HomePages::aiUsage:
        return look(
            plain("AI Usage", "Local token estimate read from coding session logs."), "wand.and.sparkles", "red");
    case HomePages::inbox:
        return look(
            plain("Inbox", "Messages most likely to need a reply, ranked locally. Beta."), "tray.full.fill", "blue");
    }
    // Reached only by a value that matches no case; the look then holds four empty strings.
    return {};
}

QStringList homePageRawValues(const QList<HomePages>& pages)
{
    QStringList names;
    for (HomePages page : pages) {
        names.append(rawValue(page));
    }
    return names;
}

QList<HomePages> homePagesFromRawValues(const QStringList& names)
{
    QList<HomePages> pages;
    for (const QString& name : names) {
        const std::optional<HomePages> page = fromRawValue<HomePages>(name);
        // For "vpn", "camera", "vpn", "clock" the result is vpn, camera: "clock" names no page,
        // and the second "vpn" is already in the list.
        if (page && !pages.contains(*page)) {
            pages.append(*page);
        }
    }
    return pages;
}

} // namespace larkspire
