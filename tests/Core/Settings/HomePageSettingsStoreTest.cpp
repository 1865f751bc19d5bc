/*
 * Checks the home page settings: which pages exist in what order, which are switched off, and the
 * values that depend on them. The parameterised tests put raw values into in-memory defaults and
 * read them through a store, or write an interval and read it back rounded. The remaining tests
 * follow the link between the set of switched-off pages and the main home page switch, which turns
 * off when the set becomes full and on again when it stops being full. Values to be seen at
 * construction must be stored before the store is made.
 */
#include "Core/Settings/HomePageSettingsStore.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace larkspire;
using larkspire::testing::InMemoryUserDefaults;

namespace {

using enum HomePages;

// The keys are written out here instead of being asked from the store, so a renamed key, which
// would lose users' stored values, makes the tests fail.
const QString orderKey = QStringLiteral("settings.homePage.order");
const QString disabledKey = QStringLiteral("settings.homePage.disabled");
const QString liveActivityKey = QStringLiteral("settings.homePage.liveActivity");

// Not the same as declaration order: here system stats come third and the camera seventh, while
// declaration order has the camera third and system stats sixth. The cases below depend on telling
// the two apart.
const QList<HomePages> defaultOrder {mediaPlayer, fileShelf, systemStats, localTimer, vpn, fileConverter, camera,
    developerTools, reminders, weather, revenue, traffic, aiUsage, inbox};

// A list holding a valid page name and a number, so it is not a list of strings.
QVariantList mixedList()
{
    return {QStringLiteral("weather"), 3};
}

// What a store made on the stored values reads back.
struct StoredOrderCase {
    const char* name;
    // Runs before the store is constructed and fills the defaults as an earlier session might have
    // left them.
    std::function<void(UserDefaults&)> store;
    QList<HomePages> order;
    QList<HomePages> disabled;
};

class HomePageStoredOrderTest : public ::testing::TestWithParam<StoredOrderCase> { };

TEST_P(HomePageStoredOrderTest, ReadsTheOrderAndTheSwitchedOffPagesWithoutWritingThem)
{
    InMemoryUserDefaults defaults;
    GetParam().store(defaults);
    // Taken before the store exists, so a write made during construction or reading would show up
    // as a difference.
    const QVariant storedOrder = defaults.storedValue(orderKey);
    const QVariant storedDisabled = defaults.storedValue(disabledKey);
    HomePageSettingsStore store(defaults);
    EXPECT_EQ(store.homePageOrder.value(), GetParam().order);
    EXPECT_EQ(store.homePageDisabled.value(), GetParam().disabled);
    EXPECT_EQ(defaults.storedValue(orderKey), storedOrder) << "reading writes nothing back";
    EXPECT_EQ(defaults.storedValue(disabledKey), storedDisabled);
}

// Nothing stored, or a value that is no list of strings, gives the default order with the camera
// off. A stored list of strings is used instead: unknown names are skipped and the pages it
// doesn't name follow in declaration order. Case names contain no spaces because GoogleTest does
// not allow them in parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, HomePageStoredOrderTest,
    ::testing::Values(StoredOrderCase {"nothingStored", [](UserDefaults&) {}, defaultOrder, {camera}},
        StoredOrderCase {"twoPagesThenTheRestInDeclarationOrder",
            [](UserDefaults& d) { d.setValue(orderKey, QStringList {"weather", "vpn"}); },
            {weather, vpn, mediaPlayer, fileShelf, camera, localTimer, systemStats, fileConverter, developerTools,
                reminders, revenue, traffic, aiUsage, inbox},
            {camera}},
        StoredOrderCase {"anEmptyOrderIsDeclarationOrder",
            [](UserDefaults& d) {
                // An empty list is a stored choice and not a missing one: the order falls back to
                // declaration order, and no page is switched off, not even the camera.
                d.setValue(orderKey, QStringList {});
                d.setValue(disabledKey, QStringList {});
            },
            allHomePages(), {}},
        StoredOrderCase {"unknownNamesOnlyIsDeclarationOrder",
            [](UserDefaults& d) { d.setValue(orderKey, QStringList {"music", "Weather", " vpn"}); }, allHomePages(),
            {camera}},
        StoredOrderCase {"unknownNamesAreSkipped",
            [](UserDefaults& d) {
                // Only inbox is known, so it comes first and the other 13 pages follow. The set of
                // switched-off pages skips unknown names too but has nothing appended.
                d.setValue(orderKey, QStringList {"clock", "inbox", "x"});
                d.setValue(disabledKey, QStringList {"nothing", "inbox"});
            },
            {inbox, mediaPlayer, fileShelf, camera, localTimer, vpn, systemStats, fileConverter, developerTools,
                reminders, weather, revenue, traffic, aiUsage},
            {inbox}},
        StoredOrderCase {"aNumberIsNoOrder",
            [](UserDefaults& d) {
                d.setValue(orderKey, 7);
                d.setValue(disabledKey, 7);
            },
            defaultOrder, {camera}},
        StoredOrderCase {"aListWithANumberIsNoOrder",
            [](UserDefaults& d) {
                // One wrong element rejects the whole list, so weather is not moved to the front
                // although its name is valid.
                d.setValue(orderKey, mixedList());
                d.setValue(disabledKey, mixedList());
            },
            defaultOrder, {camera}},
        StoredOrderCase {"aPageNamedTwiceKeepsItsFirstPlace",
            [](UserDefaults& d) {
                // The second "vpn" is ignored in both lists, so no page can appear twice.
                d.setValue(orderKey, QStringList {"vpn", "weather", "vpn"});
                d.setValue(disabledKey, QStringList {"vpn", "vpn"});
            },
            {vpn, weather, mediaPlayer, fileShelf, camera, localTimer, systemStats, fileConverter, developerTools,
                reminders, revenue, traffic, aiUsage, inbox},
            {vpn}}),
    [](const ::testing::TestParamInfo<StoredOrderCase>& testInfo) { return testInfo.param.name; });

// The value written, and the value that must be read back after rounding and limiting.
struct IntervalCase {
    const char* name;
    double written;
    double read;
};

class HomePageRefreshIntervalTest : public ::testing::TestWithParam<IntervalCase> { };

TEST_P(HomePageRefreshIntervalTest, IsKeptInHalfSecondsBetweenHalfASecondAndFive)
{
    InMemoryUserDefaults defaults;
    HomePageSettingsStore store(defaults);
    // First path: through the typed setting.
    store.systemStatsRefreshInterval.set(GetParam().written);
    EXPECT_DOUBLE_EQ(store.systemStatsRefreshInterval.value(), GetParam().read);
    // The same rule for a value another writer stored.
    defaults.setValue(store.systemStatsRefreshInterval.key(), GetParam().written);
    EXPECT_DOUBLE_EQ(store.systemStatsRefreshInterval.value(), GetParam().read);
}

// Values go to the nearest half second with ties going up: 0.75 is 1.5 steps, becomes 2 steps and
// reads 1.0, while 0.74 is 1.48 steps and reads 0.5. Afterwards the limits apply, so 0.1 rises to
// 0.5 and 7 falls to 5. Not-a-number and infinity have no nearest step and read the default of
// 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, HomePageRefreshIntervalTest,
    ::testing::Values(IntervalCase {"justBelowThreeQuarters", 0.74, 0.5}, IntervalCase {"threeQuarters", 0.75, 1.0},
        IntervalCase {"seven", 7, 5.0}, IntervalCase {"oneAndAQuarter", 1.25, 1.5}, IntervalCase {"oneTenth", 0.1, 0.5},
        IntervalCase {"notANumber", std::nan(""), 1.5},
        IntervalCase {"infinity", std::numeric_limits<double>::infinity(), 1.5}),
    [](const ::testing::TestParamInfo<IntervalCase>& testInfo) { return testInfo.param.name; });

TEST(HomePageSettingsStoreTest, SwitchingOffTheLastPageSwitchesTheHomePagesOffAndOneBackOnBringsThemBack)
{
    InMemoryUserDefaults defaults;
    HomePageSettingsStore store(defaults);
    // Filling the set turns the main switch off and also stores that, so the state would survive a
    // restart.
    store.homePageDisabled.set(allHomePages());
    EXPECT_FALSE(store.isHomePageLiveActivityEnabled.value());
    EXPECT_EQ(defaults.storedValue(liveActivityKey), QVariant(false));
    EXPECT_EQ(store.homePageOrder.value(), defaultOrder) << "switching pages off keeps them in the order";

    // The set goes from full to one page, and leaving the full state is what turns the switch on
    // again.
    store.homePageDisabled.set({camera});
    EXPECT_TRUE(store.isHomePageLiveActivityEnabled.value());

    // Switched off by hand with pages on, it stays off while the set never fills.
    store.isHomePageLiveActivityEnabled.set(false);
    // The VPN page goes off and on again, but the set was never full, so the user's own choice to
    // switch everything off is respected.
    store.homePageDisabled.set({camera, vpn});
    store.homePageDisabled.set({camera});
    EXPECT_FALSE(store.isHomePageLiveActivityEnabled.value());
    EXPECT_EQ(defaults.storedValue(disabledKey), QVariant(QStringList {"camera"}));
}

TEST(HomePageSettingsStoreTest, ActivePagesFollowTheOrderTheSwitchesAndTheTray)
{
    InMemoryUserDefaults defaults;
    HomePageSettingsStore store(defaults);
    const QList<HomePages> withoutCamera {mediaPlayer, fileShelf, systemStats, localTimer, vpn, fileConverter,
        developerTools, reminders, weather, revenue, traffic, aiUsage, inbox};
    // The first argument moves the file shelf to the front, and the second tells whether the shelf
    // may appear at all.
    EXPECT_EQ(store.activePages(false, true), withoutCamera);
    QList<HomePages> shelfFirst = withoutCamera;
    // The shelf is at index 1 in the default order, behind the media player.
    shelfFirst.move(1, 0);
    EXPECT_EQ(store.activePages(true, true), shelfFirst);
    QList<HomePages> noShelf = withoutCamera;
    noShelf.removeOne(fileShelf);
    // The second argument wins: without it the shelf is left out even though the first asks for it
    // in front.
    EXPECT_EQ(store.activePages(true, false), noShelf);

    store.homePageDisabled.set({camera, fileShelf});
    EXPECT_EQ(store.activePages(true, true), noShelf) << "files put no switched-off shelf first";

    QList<HomePages> allButShelf = allHomePages();
    allButShelf.removeOne(fileShelf);
    store.homePageDisabled.set(allButShelf);
    // The shelf is the only page switched on, yet the second argument excludes it, so the result
    // can be empty while a page is still enabled.
    EXPECT_TRUE(store.activePages(false, false).isEmpty());
    store.homePageDisabled.set(allHomePages());
    EXPECT_TRUE(store.activePages(true, true).isEmpty());
    // Unlike the active pages, this never comes back empty here: with all pages off it still gives
    // the media player, so callers get a page to show.
    EXPECT_EQ(store.firstEnabledPage(), mediaPlayer);
}

TEST(HomePageSettingsStoreTest, TheCameraIsOffAndTheNotchUnlockedAtEveryStart)
{
    InMemoryUserDefaults defaults;
    // All three are stored as true to show which survive a start: the camera and the lock are
    // forced to false, while mirroring is an ordinary preference and stays.
    defaults.setValue(QStringLiteral("isCameraStarted"), true);
    defaults.setValue(QStringLiteral("isNotchLocked"), true);
    defaults.setValue(QStringLiteral("isCameraMirrored"), true);
    HomePageSettingsStore store(defaults);
    EXPECT_FALSE(store.isCameraStarted.value());
    EXPECT_FALSE(store.isNotchLocked.value());
    // The lock is also cleared in the defaults and not just in memory.
    EXPECT_EQ(defaults.storedValue(QStringLiteral("isNotchLocked")), QVariant(false));
    EXPECT_TRUE(store.isCameraMirrored.value());
}

TEST(HomePageSettingsStoreTest, UnknownAppearanceChoicesReadAsTheirDefaults)
{
    InMemoryUserDefaults defaults;
    // Two kinds of bad value: a string that names no size, and a number where a name is expected.
    defaults.setValue(QStringLiteral("settings.homePage.indicatorSize"), QStringLiteral("huge"));
    defaults.setValue(QStringLiteral("settings.homePage.scrollAxis"), 1);
    HomePageSettingsStore store(defaults);
    EXPECT_EQ(store.homePageIndicatorSize.value(), HomePageIndicatorSize::medium);
    EXPECT_EQ(store.homePageScrollAxis.value(), HomePageScrollAxis::horizontal);
}

TEST(HomePageSettingsStoreTest, TheResetsRestoreTheirValues)
{
    InMemoryUserDefaults defaults;
    HomePageSettingsStore store(defaults);
    store.homePageOrder.set({inbox, weather});
    // Switching all pages off also turns the main switch off, so the reset has to bring back both.
    store.homePageDisabled.set(allHomePages());
    store.homePageScrollAxis.set(HomePageScrollAxis::vertical);
    store.isHomePagePageIndicatorEnabled.set(true);
    store.systemStatsRefreshInterval.set(4);
    store.resetHomePage();
    EXPECT_TRUE(store.isHomePageLiveActivityEnabled.value());
    EXPECT_EQ(store.homePageOrder.value(), defaultOrder);
    EXPECT_EQ(store.homePageDisabled.value(), QList<HomePages> {camera});
    EXPECT_EQ(store.homePageScrollAxis.value(), HomePageScrollAxis::horizontal);
    EXPECT_FALSE(store.isHomePagePageIndicatorEnabled.value());
    EXPECT_DOUBLE_EQ(store.systemStatsRefreshInterval.value(), 1.5);

    // Filled again so that the reset of one page has an effect on the main switch. It takes system
    // stats out of the set, which is then no longer full, and that alone turns the home pages back
    // on.
    store.homePageDisabled.set(allHomePages());
    store.isSystemStatsCPUGraphEnabled.set(false);
    store.resetSystemStats();
    EXPECT_TRUE(store.isSystemStatsCPUGraphEnabled.value());
    EXPECT_FALSE(store.homePageDisabled.value().contains(systemStats));
    EXPECT_TRUE(store.isHomePageLiveActivityEnabled.value()) << "the stats page back brings the home pages back";
}

} // namespace
