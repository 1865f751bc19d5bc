/*
 * Holds the home page settings and turns the stored order and switched-off pages into the list the
 * pager shows. Names come from the user defaults, or else from the shared table, and become
 * HomePages values; assignments run the callbacks given in the constructor, which write the lists
 * back. Switching pages off or on can also flip isHomePageLiveActivityEnabled through
 * writeDisabled(). activePages() combines both lists at each call, so its result is not kept.
 */
#include "Core/Settings/HomePageSettingsStore.h"

#include "Core/Settings/GeneralSettingsStorage.h"
#include "Core/Settings/StoredSettingValue.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

const QString orderKey = QStringLiteral("settings.homePage.order");
const QString disabledKey = QStringLiteral("settings.homePage.disabled");

QStringList tableNames(const QString& key)
{
    return StoredSettingValue<QStringList>::accept(GeneralSettingsStorage::defaultValues().value(key))
        .value_or(QStringList {});
}

// The stored list of strings, else the table's, else none.
QStringList storedNames(const UserDefaults& defaults, const QString& key)
{
    return StoredSettingValue<QStringList>::accept(defaults.value(key)).value_or(tableNames(key));
}

// Example: for a list of fileShelf and mediaPlayer, those two stay in front and the other pages
// follow. A page named twice stays twice.
QList<HomePages> completed(QList<HomePages> pages)
{
    if (pages.isEmpty()) {
        return allHomePages();
    }
    for (HomePages page : allHomePages()) {
        if (!pages.contains(page)) {
            pages.append(page);
        }
    }
    return pages;
}

} // namespace

HomePageSettingsStore::HomePageSettingsStore(UserDefaults& defaults)
    : SettingsStoreBase(defaults),
      homePageOrder(*this, readOrder(defaults),
          [this](const QList<HomePages>&) {
              this->defaults().setValue(orderKey, homePageRawValues(homePageOrder.value()));
          }),
      homePageDisabled(
          *this, readDisabled(defaults), [this](const QList<HomePages>& previous) { writeDisabled(previous); },
          [](const QList<HomePages>& pages) {
              // Kept as a set, in declaration order.
              QList<HomePages> set;
              // Walking all pages rather than the given list both sorts and removes duplicates,
              // which writeDisabled() relies on when it compares sizes.
              for (HomePages page : allHomePages()) {
                  if (pages.contains(page)) {
                      set.append(page);
                  }
              }
              return set;
          })
{
    // The members are built before this body runs and may already hold what an earlier run stored,
    // so removing the keys is not enough and the values are set as well.
    this->defaults().removeValue(isCameraStarted.key());
    this->defaults().removeValue(isNotchLocked.key());
    isCameraStarted.set(false);
    isNotchLocked.set(false);
}

QList<HomePages> HomePageSettingsStore::readOrder(const UserDefaults& defaults)
{
    return completed(homePagesFromRawValues(storedNames(defaults, orderKey)));
}

// Not completed like the order: a page missing from this list is simply switched on.
QList<HomePages> HomePageSettingsStore::readDisabled(const UserDefaults& defaults)
{
    return homePagesFromRawValues(storedNames(defaults, disabledKey));
}

void HomePageSettingsStore::writeDisabled(const QList<HomePages>& previous)
{
    const QList<HomePages>& disabled = homePageDisabled.value();
    defaults().setValue(disabledKey, homePageRawValues(disabled));
    const qsizetype every = allHomePages().size();
    if (disabled.size() == every) {
        isHomePageLiveActivityEnabled.set(false);
    } else if (!isHomePageLiveActivityEnabled.value() && previous.size() == every) {
        // Only when the previous list held every page: if the home pages had been switched off
        // with some pages still on, changing the list leaves them off.
        isHomePageLiveActivityEnabled.set(true);
    }
}

QList<HomePages> HomePageSettingsStore::activePages(bool hasFiles, bool isShelfEnabled) const
{
    QList<HomePages> pages;
    for (HomePages page : homePageOrder.value()) {
        if (homePageDisabled.value().contains(page) || (page == HomePages::fileShelf && !isShelfEnabled)) {
            continue;
        }
        pages.append(page);
    }
    // removeOne() is false when the shelf was left out above, so files in the tray never bring
    // back a shelf that is switched off.
    if (hasFiles && pages.removeOne(HomePages::fileShelf)) {
        pages.prepend(HomePages::fileShelf);
    }
    return pages;
}

HomePages HomePageSettingsStore::firstEnabledPage() const
{
    for (HomePages page : homePageOrder.value()) {
        if (!homePageDisabled.value().contains(page)) {
            return page;
        }
    }
    return HomePages::mediaPlayer;
}

QList<HomePages> HomePageSettingsStore::effectiveDefaultOrder()
{
    return completed(homePagesFromRawValues(tableNames(orderKey)));
}

// Example: 1.3 is doubled to 2.6, rounds to 3 and gives 1.5; 0.1 rounds to 0 and is raised to 0.5;
// 7 is lowered to 5.
double HomePageSettingsStore::normalizedRefreshInterval(double seconds)
{
    // NaN would pass rounding and the clamp unchanged.
    if (!std::isfinite(seconds)) {
        return 1.5;
    }
    // std::round takes halves away from zero.
    return std::clamp(std::round(seconds * 2) / 2, 0.5, 5.0);
}

void HomePageSettingsStore::resetHomePage()
{
    const auto restore = [](StoredDefault<bool>& setting) { setting.set(defaultBool(setting.key())); };
    isHomePageLiveActivityEnabled.set(true);
    homePageOrder.set(effectiveDefaultOrder());
    homePageDisabled.set(homePagesFromRawValues(tableNames(disabledKey)));
    isHomePagePageIndicatorEnabled.set(false);
    homePageIndicatorSize.set(HomePageIndicatorSize::medium);
    homePageScrollAxis.set(HomePageScrollAxis::horizontal);
    isWeatherInNotchEnabled.set(true);
    for (StoredDefault<bool>* setting : {&isCameraStarted, &isNotchLocked, &isCameraMirrored, &isCameraLarge,
             &isSystemStatsCPUGraphEnabled, &isSystemStatsMemoryGraphEnabled}) {
        restore(*setting);
    }
    systemStatsRefreshInterval.set(defaultDouble(systemStatsRefreshInterval.key()));
}

void HomePageSettingsStore::resetSystemStats()
{
    isSystemStatsCPUGraphEnabled.set(defaultBool(isSystemStatsCPUGraphEnabled.key()));
    isSystemStatsMemoryGraphEnabled.set(defaultBool(isSystemStatsMemoryGraphEnabled.key()));
    systemStatsRefreshInterval.set(defaultDouble(systemStatsRefreshInterval.key()));
    QList<HomePages> disabled = homePageDisabled.value();
    disabled.removeAll(HomePages::systemStats);
    // Assigned as a whole so that the callback writes the list and, if every page had been off,
    // switches the home pages on again.
    homePageDisabled.set(disabled);
}

} // namespace larkspire
