/*
 * Checks settings that are members of a settings store and keep their values in UserDefaults. A
 * read takes the stored entry, then the shared table of defaults, then the setting's own fallback,
 * and passes durations through their clamp. The tests reach an entry by two routes: set()
 * sanitises, announces and publishes, while a direct defaults.setValue() does not sanitise or
 * publish. The tests at the end call the static table lookups and need no store.
 */
#include "Core/Settings/StoredDefault.h"
#include "SettingsTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace larkspire;
using larkspire::testing::TestDefaults;

namespace {

// A store with one setting of each shape the real stores use.
class SampleStore : public SettingsStoreBase {
public:
    explicit SampleStore(UserDefaults& defaults) : SettingsStoreBase(defaults) { }

    // In the table with true; its own fallback is false.
    StoredDefault<bool> isWifiNoticeEnabled {*this, QStringLiteral("settings.temporary.wifi"), false};
    // Durations are kept within 1 to 5 by the clamp. The fallback 3 equals the table's entry, so
    // reading 3 here does not tell which of them was used.
    StoredDefault<qint64> wifiDuration {
        *this, QStringLiteral("settings.temporary.wifi.duration"), 3, &clampTemporaryActivityDuration};
    StoredDefault<double> glassTint {*this, QStringLiteral("settings.notch.glassTint"), 0.4, clampedTo(0.0, 1.0)};
    // Not in the table: reads its own fallback until written.
    StoredDefault<qint64> retention {*this, QStringLiteral("settings.smart.clipboard.retention"), 50};
};

// Members are built in the order of declaration and destroyed in reverse, so the settings go away
// before the store they refer to. Keep settings last.
class StoredDefaultTest : public ::testing::Test {
protected:
    TestDefaults store;
    UserDefaults& defaults = store.defaults;
    SampleStore settings {defaults};
};

} // namespace

TEST_F(StoredDefaultTest, ANeverWrittenSettingReadsTheTableThenWhatWasWritten)
{
    EXPECT_TRUE(settings.isWifiNoticeEnabled.value());
    settings.isWifiNoticeEnabled.set(false);
    EXPECT_FALSE(settings.isWifiNoticeEnabled.value());
    // Without an entry the table's true comes back, not the false written before and not the own
    // fallback, which is false as well.
    defaults.removeValue(settings.isWifiNoticeEnabled.key());
    EXPECT_TRUE(settings.isWifiNoticeEnabled.value());
}

TEST_F(StoredDefaultTest, AKeyOutsideTheTableReadsTheOwnFallback)
{
    EXPECT_EQ(settings.retention.value(), 50);
    // The lookup still finds nothing after the read, so 50 came from the setting itself and
    // reading did not store it.
    EXPECT_FALSE(defaults.value(settings.retention.key()).isValid());
}

TEST_F(StoredDefaultTest, AValueOfTheWrongKindReadsTheOwnFallbackNotTheTable)
{
    // 2 is neither 0 nor 1 and so is no boolean. The table would give true and the own fallback
    // gives false, which shows which of them was used.
    defaults.setValue(settings.isWifiNoticeEnabled.key(), qint64(2));
    EXPECT_FALSE(settings.isWifiNoticeEnabled.value());
    defaults.setValue(settings.glassTint.key(), std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(settings.glassTint.value(), 0.4);
}

TEST_F(StoredDefaultTest, DurationsAreSanitisedOnWriteAndOnRead)
{
    struct Case {
        qint64 assigned;
        qint64 kept;
    };
    // 9 is cut to 5, 0 and -3 are raised to 1, and 4 passes unchanged. The store lives on between
    // rounds, so the third round assigns 1 over a stored 1 and must still publish once.
    for (const Case c : {Case {9, 5}, Case {0, 1}, Case {-3, 1}, Case {4, 4}}) {
        std::vector<qint64> published;
        // dropFirst leaves out the current value that a subscription otherwise delivers at once,
        // so the vector holds just what the assignment published.
        Subscription token = settings.wifiDuration.subscribe(
            nullptr, [&published](const qint64& v) { published.push_back(v); }, {.dropFirst = true});
        settings.wifiDuration.set(c.assigned);
        // Looks at the raw entry. Checking value() alone would pass even with 9 stored, because
        // reads clamp too.
        EXPECT_EQ(defaults.storedValue(settings.wifiDuration.key()), QVariant(c.kept)) << c.assigned;
        EXPECT_EQ(settings.wifiDuration.value(), c.kept) << c.assigned;
        EXPECT_EQ(published, std::vector<qint64> {c.kept}) << c.assigned;
    }
}

TEST_F(StoredDefaultTest, AnOutOfRangeValueWrittenDirectlyIsSanitisedOnReadButNotRewritten)
{
    defaults.setValue(settings.wifiDuration.key(), qint64(9));
    EXPECT_EQ(settings.wifiDuration.value(), 5);
    // The raw 9 is still there: reading has no side effect on the store.
    EXPECT_EQ(defaults.storedValue(settings.wifiDuration.key()), QVariant(qint64(9)));
}

TEST_F(StoredDefaultTest, ANonFiniteAssignmentStoresTheDefault)
{
    // Infinity is not cut to the upper bound 1.0; like NaN it is replaced by the default 0.4.
    for (double assigned : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // -1 lies outside the range 0 to 1, so it cannot be mistaken for a published value.
        double published = -1;
        Subscription token = settings.glassTint.subscribe(
            nullptr, [&published](const double& v) { published = v; }, {.dropFirst = true});
        settings.glassTint.set(assigned);
        EXPECT_EQ(defaults.storedValue(settings.glassTint.key()), QVariant(0.4));
        EXPECT_DOUBLE_EQ(published, 0.4);
    }
}

TEST_F(StoredDefaultTest, EveryAssignmentAnnouncesBeforeWritingAndPublishesRepeats)
{
    std::vector<QString> events;
    // The handler reads the raw entry while the signal is being emitted, which shows whether the
    // write has already happened.
    QObject::connect(&settings, &SettingsStoreBase::objectWillChange, [&] {
        events.push_back(
            QStringLiteral("announce, stored %1").arg(defaults.storedValue(settings.wifiDuration.key()).toString()));
    });
    Subscription token = settings.wifiDuration.subscribe(
        nullptr, [&events](const qint64& v) { events.push_back(QStringLiteral("publish %1").arg(v)); });
    settings.wifiDuration.set(4);
    settings.wifiDuration.set(4);
    // The 3 is the current value, delivered on subscribing. The first announcement has no text
    // after "stored" because no entry exists yet, and storedValue() does not report the table's
    // default. The second assignment of 4 changes nothing but is still announced and published.
    const std::vector<QString> expected {QStringLiteral("publish 3"), QStringLiteral("announce, stored "),
        QStringLiteral("publish 4"), QStringLiteral("announce, stored 4"), QStringLiteral("publish 4")};
    EXPECT_EQ(events, expected);
}

TEST_F(StoredDefaultTest, ThePublisherStartsWithTheCurrentSanitisedValueThenEachAssignment)
{
    defaults.setValue(settings.wifiDuration.key(), qint64(12));
    std::vector<qint64> received;
    Subscription token
        = settings.wifiDuration.subscribe(nullptr, [&received](const qint64& v) { received.push_back(v); });
    settings.wifiDuration.set(2);
    settings.wifiDuration.set(7);
    defaults.setValue(settings.wifiDuration.key(), qint64(1)); // not through the setting: not published
    // The stored 12 is delivered as 5, then 2 passes unchanged and 7 becomes 5.
    EXPECT_EQ(received, (std::vector<qint64> {5, 2, 5}));
}

TEST_F(StoredDefaultTest, ASubscriptionEndsWithItsTokenOrItsOwner)
{
    int deliveries = 0;
    auto owner = std::make_unique<QObject>();
    // This subscription is tied to the QObject and ends with it, although its token is still held.
    // The next one has no owner and ends through its token. Both deliver once on subscribing,
    // hence the count of 2.
    Subscription owned = settings.retention.subscribe(owner.get(), [&deliveries](const qint64&) { ++deliveries; });
    Subscription token = settings.retention.subscribe(nullptr, [&deliveries](const qint64&) { ++deliveries; });
    EXPECT_EQ(deliveries, 2);
    owner.reset();
    token.cancel();
    settings.retention.set(10);
    EXPECT_EQ(deliveries, 2);
}

TEST(SettingsStoreBaseTest, DefaultLookupsReadTheTableByKind)
{
    // A lookup of the wrong kind gives the zero value of the kind asked for and does not convert:
    // the duration 3 is false as a boolean, and the true of the focus key is 0.0 as a double.
    EXPECT_TRUE(SettingsStoreBase::defaultBool(QStringLiteral("settings.live.focus")));
    EXPECT_FALSE(SettingsStoreBase::defaultBool(QStringLiteral("settings.temporary.wifi.duration")));
    EXPECT_EQ(SettingsStoreBase::defaultInt(QStringLiteral("settings.temporary.wifi.duration")), 3);
    EXPECT_EQ(SettingsStoreBase::defaultInt(QStringLiteral("no.such.key")), 0);
    // A lookup that gives 0, as for an unknown key, is raised to 1 by the clamp, so such a
    // duration ends at the shortest value and not at 3.
    EXPECT_EQ(SettingsStoreBase::clampTemporaryActivityDuration(
                  SettingsStoreBase::defaultInt(QStringLiteral("settings.temporary.missing.duration"))),
        1);
    EXPECT_DOUBLE_EQ(SettingsStoreBase::defaultDouble(QStringLiteral("settings.fileConverter.imageQuality")), 0.92);
    EXPECT_DOUBLE_EQ(SettingsStoreBase::defaultDouble(QStringLiteral("settings.live.focus")), 0.0);
    EXPECT_EQ(
        SettingsStoreBase::defaultString(QStringLiteral("settings.live.dragAndDrop.mode")), QStringLiteral("combined"));
    EXPECT_EQ(SettingsStoreBase::defaultString(QStringLiteral("settings.live.focus")), QString());
}

TEST(SettingsStoreBaseTest, NotificationDurationDefaults)
{
    EXPECT_EQ(
        SettingsStoreBase::defaultNotificationDuration(QStringLiteral("settings.notifications.system.duration")), 8);
    // Notification durations have a default of their own, 8. Clamping the 0 that defaultInt()
    // gives for an unknown key would end at 3 instead, the lower bound of this range.
    EXPECT_EQ(
        SettingsStoreBase::defaultNotificationDuration(QStringLiteral("settings.notifications.none.duration")), 8);
    EXPECT_EQ(
        SettingsStoreBase::defaultNotificationDuration(QStringLiteral("settings.lockScreen.liquidGlassVariant")), 8);
    EXPECT_EQ(SettingsStoreBase::defaultNotificationDuration(QStringLiteral("settings.temporary.wifi.duration")), 3);
    EXPECT_EQ(SettingsStoreBase::clampNotificationDuration(2), 3);
    EXPECT_EQ(SettingsStoreBase::clampNotificationDuration(9), 8);
}
