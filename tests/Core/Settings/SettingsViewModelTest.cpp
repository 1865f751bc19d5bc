/*
 * Checks the view model that joins the three settings stores: it passes on their change
 * announcements, computes the scale for temporary durations and resets settings group by group.
 * Tests write through a store or straight into the defaults and then read back through the view
 * model. The reset tests depend on the group list, whose order is fixed for the built-in groups
 * and which features can extend.
 */
#include "Core/Settings/SettingsViewModel.h"
#include "SettingsFakes.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace larkspire;
using larkspire::testing::FakeServices;
using larkspire::testing::TestDefaults;
using ResetGroup = SettingsViewModel::ResetGroup;

namespace {

class SettingsViewModelTest : public ::testing::Test {
protected:
    // The defaults and the fakes come before the view model because its initialiser uses both.
    TestDefaults store;
    FakeServices fakes;
    SettingsViewModel settings {store.defaults, fakes.services()};
};

} // namespace

TEST_F(SettingsViewModelTest, EveryStoreChangeIsAnnouncedOnceBeforeTheValueIsStored)
{
    std::vector<QVariant> storedAtAnnouncement;
    // Reads the defaults at the moment of the announcement, which is how the test tells "before"
    // from "after" the write.
    QObject::connect(&settings, &SettingsViewModel::objectWillChange, [this, &storedAtAnnouncement] {
        storedAtAnnouncement.push_back(store.defaults.storedValue(QStringLiteral("settings.live.focus")));
    });
    settings.connectivity().isFocusLiveActivityEnabled.set(false);
    // Assigning an equal value is announced as well. The first announcement finds nothing stored,
    // the second finds the false left by the first.
    settings.connectivity().isFocusLiveActivityEnabled.set(false);
    EXPECT_EQ(storedAtAnnouncement, (std::vector<QVariant> {QVariant(), QVariant(false)}));

    // One change in the media store and two in the application store make three, so no store's
    // changes are lost or passed on twice.
    QSignalSpy announcements(&settings, &SettingsViewModel::objectWillChange);
    settings.application().isDockIconVisible.set(true);
    settings.mediaAndFiles().timerSound.set(TimerSound::chimes);
    settings.application().notchWidth.set(4);
    EXPECT_EQ(announcements.count(), 3);
}

TEST_F(SettingsViewModelTest, TheDurationScaleFallsBackOnTheTableAndNeverGoesBelowZero)
{
    struct Case {
        const char* name;
        QVariant stored;
        double scale;
    };
    // A negative number is raised to zero, but NaN and infinity count as unusable and give the
    // table's 1.0, just as a string does. An integer is accepted as a number.
    const std::vector<Case> cases {
        {"absent", QVariant(), 1.0},
        {"one and a half", 1.5, 1.5},
        {"integer", qint64(2), 2.0},
        {"negative", -2.0, 0.0},
        {"a string", QStringLiteral("fast"), 1.0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 1.0},
        {"infinity", std::numeric_limits<double>::infinity(), 1.0},
    };
    const QString key = QStringLiteral("settings.temporary.durationScale");
    for (const Case& c : cases) {
        // The rows share one set of defaults, so an absent value means removing what an earlier
        // row may have left.
        if (c.stored.isValid()) {
            store.defaults.setValue(key, c.stored);
        } else {
            store.defaults.removeValue(key);
        }
        EXPECT_DOUBLE_EQ(settings.temporaryActivityDurationScale(), c.scale) << c.name;
    }
    // The scale is read anew on each call, so a direct write is enough. The caller does the
    // multiplying: 1.5 times the default Wi-Fi duration of 3 gives 4.5.
    store.defaults.setValue(key, 1.5);
    EXPECT_DOUBLE_EQ(
        settings.temporaryActivityDurationScale() * settings.connectivity().wifiTemporaryActivityDuration.value(), 4.5);
}

TEST_F(SettingsViewModelTest, ResettingEveryGroupAfterTheDomainWasRemovedLeavesEverySettingAtTheTable)
{
    // One setting in each of the three stores is moved off its default before the defaults are
    // emptied.
    settings.connectivity().wifiTemporaryActivityDuration.set(1);
    settings.mediaAndFiles().isMeetingsOtherAppsEnabled.set(true);
    settings.application().notchStrokeWidth.set(2.5);
    for (const QString& key : store.defaults.storedKeys()) {
        store.defaults.removeValue(key);
    }
    // dropFirst leaves out the value delivered on subscribing, so the counter sees only what the
    // resets publish.
    int published = 0;
    Subscription token = settings.mediaAndFiles().timerSound.subscribe(
        nullptr, [&published](const TimerSound&) { ++published; }, {.dropFirst = true});

    for (const ResetGroup& group : settings.resetGroups()) {
        settings.reset(group);
    }
    // The sound was never changed, yet its reset still publishes. The single count also shows that
    // only one of the groups resets it.
    EXPECT_EQ(published, 1);
    const QVariantMap& table = GeneralSettingsStorage::defaultValues();
    // Without this the loop below would pass with nothing to check if the resets wrote nothing.
    ASSERT_FALSE(store.defaults.storedKeys().isEmpty());
    // The home pages' order is stored whole: the table names seven pages, and the
    // order read from it continues with the others in the catalogue's order.
    const QString homePageOrder = QStringLiteral("settings.homePage.order");
    // This direction finds only stray keys and wrong values. A setting that no group resets would
    // go unnoticed here, which is why a sample of keys is looked up at the end.
    for (const QString& key : store.defaults.storedKeys()) {
        ASSERT_TRUE(table.contains(key)) << key.toStdString();
        if (key != homePageOrder) {
            EXPECT_EQ(store.defaults.storedValue(key), table.value(key)) << key.toStdString();
        }
    }
    // The first seven entries are the table's own, and the total of 14 means seven more pages were
    // added behind them.
    EXPECT_EQ(store.defaults.storedValue(homePageOrder).toStringList().mid(0, 7), table.value(homePageOrder));
    EXPECT_EQ(store.defaults.storedValue(homePageOrder).toStringList().size(), 14);
    // Every setting of the three stores was written back, each through its setter.
    for (const QString& key : {QStringLiteral("settings.temporary.wifi.duration"),
             QStringLiteral("settings.meetings.otherApps"), QStringLiteral("notchStrokeWidth"),
             QStringLiteral("settings.live.downloads.progressIndicatorStyle"), QStringLiteral("settings.timer.sound"),
             QStringLiteral("settings.codingAgents.finishedAlert"), QStringLiteral("settings.notch.priorityOverrides"),
             QStringLiteral("isLaunchAtLoginEnabled"), QStringLiteral("settings.vpn.selectedID")}) {
        EXPECT_TRUE(store.defaults.storedValue(key).isValid()) << key.toStdString();
    }
}

TEST_F(SettingsViewModelTest, GroupsResetOnlyTheirOwnSettings)
{
    MediaAndFilesSettingsStore& media = settings.mediaAndFiles();
    // Two timer settings, one of meetings and one of downloads are moved off their defaults, so
    // each reset below has something to restore and something to leave alone.
    media.isTimerSoundEnabled.set(false);
    media.timerSound.set(TimerSound::ping);
    media.isMeetingsLiveActivityEnabled.set(false);
    media.downloadsProgressIndicatorStyle.set(DownloadProgressIndicatorStyle::circle);

    settings.reset(ResetGroup::timer);
    EXPECT_TRUE(media.isTimerSoundEnabled.value());
    EXPECT_EQ(media.timerSound.value(), TimerSound::radar);
    // Still off after the timer reset, although it lives in the same store as the timer settings.
    EXPECT_FALSE(media.isMeetingsLiveActivityEnabled.value());
    EXPECT_EQ(media.downloadsProgressIndicatorStyle.value(), DownloadProgressIndicatorStyle::circle);

    settings.reset(ResetGroup::downloads);
    EXPECT_EQ(media.downloadsProgressIndicatorStyle.value(), DownloadProgressIndicatorStyle::percent);
    settings.reset(ResetGroup::meetings);
    EXPECT_TRUE(media.isMeetingsLiveActivityEnabled.value());
}

TEST_F(SettingsViewModelTest, AFeaturesGroupKeepsTheSharedOrderAndJoinsAtTheEnd)
{
    QStringList order;
    for (const ResetGroup& group : settings.resetGroups()) {
        order << rawValue(group);
    }
    EXPECT_EQ(order.join(u' '),
        QStringLiteral("general notch homePage nowPlaying downloads drop timer codingAgents meetings focus bluetooth "
                       "wifi vpn battery hud lockScreen screenRecording calendar notifications smart shortcuts"));

    QStringList resets;
    // Battery is already in the order and keeps its place, index 13 counting from zero. "sample"
    // is not, so it goes behind the last group.
    settings.setReset(ResetGroup::battery, [&resets] { resets << QStringLiteral("battery"); });
    settings.setReset(ResetGroup(QStringLiteral("sample")), [&resets] { resets << QStringLiteral("sample"); });
    EXPECT_EQ(settings.resetGroups().indexOf(ResetGroup::battery), 13);
    EXPECT_EQ(settings.resetGroups().last(), ResetGroup(QStringLiteral("sample")));
    for (const ResetGroup& group : settings.resetGroups()) {
        settings.reset(group);
    }
    // A group nobody registered is accepted and runs nothing, so the list still holds two entries.
    settings.reset(ResetGroup(QStringLiteral("unknown")));
    // Each callback ran once, and battery came first because the loop follows the group order.
    EXPECT_EQ(resets, (QStringList {"battery", "sample"}));
}

TEST_F(SettingsViewModelTest, TheNotchSettingsAreTheApplicationStores)
{
    // The addresses are compared, since an equal copy would miss later changes. The write through
    // the application store below is then visible through the view model.
    EXPECT_EQ(&settings.notchSettings(), &settings.application().notchSettings());
    settings.application().isNotchSwipeDismissEnabled.set(false);
    EXPECT_FALSE(settings.notchSettings().isNotchSwipeDismissEnabled());
}
