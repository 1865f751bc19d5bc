#pragma once

// The settings of the home pages: whether they are offered at all, the
// pager's indicator and scroll direction, the user's order of the pages and
// the pages switched off, and a few values of features whose pages live in the
// pager (the weather in the notch, the camera mirror, the notch lock, the
// system stats page). Main thread only.
//
// The order and the switched-off pages are read once, when the store is made,
// and written back on every assignment; a stored order of no known page is all
// pages in declaration order, and pages missing from it follow in declaration
// order. Switching off the last page switches the home pages off; switching one
// on again from there brings them back. The camera is off and the notch
// unlocked at every start.

#include "Core/Settings/HomePages.h"
#include "Core/Settings/PublishedSetting.h"
#include "Core/Settings/SettingProperties.h"

namespace larkspire {

namespace settingProperty {

inline QStringList homePagesToQml(const QList<HomePages>& pages)
{
    return homePageRawValues(pages);
}
inline void assignHomePagesQml(PublishedSetting<QList<HomePages>>& setting, const QStringList& names)
{
    setting.set(homePagesFromRawValues(names));
}

} // namespace settingProperty

class HomePageSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit HomePageSettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isHomePageLiveActivityEnabled, QStringLiteral("settings.homePage.liveActivity"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isHomePagePageIndicatorEnabled, QStringLiteral("settings.homePage.pageIndicator"), false)
    LARKSPIRE_STORED_ENUM_SETTING(HomePageIndicatorSize, homePageIndicatorSize,
        QStringLiteral("settings.homePage.indicatorSize"), HomePageIndicatorSize::medium)
    LARKSPIRE_STORED_ENUM_SETTING(HomePageScrollAxis, homePageScrollAxis,
        QStringLiteral("settings.homePage.scrollAxis"), HomePageScrollAxis::horizontal)
    LARKSPIRE_STORED_SETTING(bool, isWeatherInNotchEnabled, QStringLiteral("settings.weather.showInNotch"), true)
    LARKSPIRE_STORED_SETTING(bool, isCameraStarted, QStringLiteral("isCameraStarted"), false)
    LARKSPIRE_STORED_SETTING(bool, isNotchLocked, QStringLiteral("isNotchLocked"), false)
    LARKSPIRE_STORED_SETTING(bool, isCameraMirrored, QStringLiteral("isCameraMirrored"), false)
    LARKSPIRE_STORED_SETTING(bool, isCameraLarge, QStringLiteral("isCameraLarge"), false)
    LARKSPIRE_STORED_SETTING(
        bool, isSystemStatsCPUGraphEnabled, QStringLiteral("settings.systemStats.showCPUGraph"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isSystemStatsMemoryGraphEnabled, QStringLiteral("settings.systemStats.showMemoryGraph"), true)
    // Seconds, in half-second steps within 0.5...5.
    LARKSPIRE_STORED_SETTING(double, systemStatsRefreshInterval, QStringLiteral("settings.systemStats.refreshInterval"),
        1.5, &HomePageSettingsStore::normalizedRefreshInterval)

    // Every page, each once (as long as the stored list named none twice).
    PublishedSetting<QList<HomePages>> homePageOrder;
    LARKSPIRE_SETTING_PROPERTY(
        QStringList, homePageOrder, settingProperty::homePagesToQml, settingProperty::assignHomePagesQml)
    // The pages switched off, in declaration order.
    PublishedSetting<QList<HomePages>> homePageDisabled;
    LARKSPIRE_SETTING_PROPERTY(
        QStringList, homePageDisabled, settingProperty::homePagesToQml, settingProperty::assignHomePagesQml)

    // The pages the pager shows, in order: the order without the switched-off
    // pages (and without the file shelf unless it may show), the file shelf
    // first while the tray holds files.
    QList<HomePages> activePages(bool hasFiles, bool isShelfEnabled) const;
    // The first page of the order that is switched on; the media player when none is.
    HomePages firstEnabledPage() const;

    // Every value back to its default.
    void resetHomePage();
    // The system stats values back to their defaults, and its page switched on.
    void resetSystemStats();

    // The order with every page: the table's seven, then the rest in declaration order.
    static QList<HomePages> effectiveDefaultOrder();
    static double normalizedRefreshInterval(double seconds);

private:
    static QList<HomePages> readOrder(const UserDefaults& defaults);
    static QList<HomePages> readDisabled(const UserDefaults& defaults);
    void writeDisabled(const QList<HomePages>& previous);
};

} // namespace larkspire
