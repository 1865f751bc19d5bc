/*
 * Checks the suggestions made from power events, first alone and then on their way through the
 * program. The first test compares PowerCandidate::make() with a table of expected fields. The
 * second reports readings to a fake power source, collects what reaches the candidate recorder,
 * and hands an action back to the coordinator to see the battery settings open.
 */
#include "Features/Power/PowerCandidate.h"
#include "Core/Events/NotchEventCoordinator.h"

#include "PowerTestContainer.h"

#include "Support/RecordingCandidates.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A power event at a battery level, and the suggestion it gives.
struct PowerSuggestionRow {
    PowerEvent event;
    int level;
    EventKind kind;
    // In seconds, added to the creation time to get the expiry.
    qint64 lifetime;
    double priority;
    OverrideClass overrideClass;
    const char* title;
    // Whether the row's suggestion carries the detail text and the settings button; without it
    // both must be empty.
    bool offersSettings;
    const char* contentHash;
};

TEST(PowerCandidateTest, EachPowerEventGivesItsSuggestion)
{
    // One instant is passed in for all rows, so creation and expiry times can be compared exactly.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Levels 6 and 5 mark the step from high to critical: priority rises from 82 to 98 while kind
    // and lifetime stay the same. The hash includes the level for charger and low battery, but not
    // for a full one.
    const PowerSuggestionRow rows[] = {
        {PowerEvent::charger, 47, EventKind::observation, 20, 25, OverrideClass::low, "Power connected \u00b7 47%",
            false, "battery.charger.47"},
        {PowerEvent::lowPower, 6, EventKind::alert, 600, 82, OverrideClass::high, "Battery low \u00b7 6%", true,
            "battery.low.6"},
        {PowerEvent::lowPower, 5, EventKind::alert, 600, 98, OverrideClass::critical, "Battery low \u00b7 5%", true,
            "battery.low.5"},
        {PowerEvent::fullPower, 100, EventKind::milestone, 60, 38, OverrideClass::low, "Battery fully charged", false,
            "battery.full"},
    };
    for (const PowerSuggestionRow& row : rows) {
        const CandidateEvent candidate = PowerCandidate::make(row.event, row.level, now);
        EXPECT_EQ(candidate.module, ModuleID::battery);
        EXPECT_EQ(candidate.kind, row.kind) << row.title;
        EXPECT_EQ(candidate.createdAt, now);
        EXPECT_EQ(candidate.expiresAt, now.addSecs(row.lifetime)) << row.title;
        EXPECT_EQ(candidate.deterministicPriority, row.priority) << row.title;
        EXPECT_EQ(candidate.overrideClass, row.overrideClass) << row.title;
        // Decoded as UTF-8 because of the middle dot, which is not an ASCII character.
        EXPECT_EQ(candidate.title, QString::fromUtf8(row.title));
        EXPECT_EQ(candidate.contentHash, QString::fromUtf8(row.contentHash));
        EXPECT_FALSE(candidate.semanticPriority || candidate.confidence);
        if (row.offersSettings) {
            EXPECT_EQ(candidate.detail, QStringLiteral("Connect this computer to power."));
            EXPECT_EQ(candidate.action,
                (CandidateAction {QStringLiteral("open_battery_settings"), QStringLiteral("Battery settings"), false}));
        } else {
            EXPECT_FALSE(candidate.detail || candidate.action) << row.title;
        }
    }
}

TEST(PowerCandidateTest, PowerEventsReachTheSmartSlotAndTheLowOneOpensTheBatterySettings)
{
    testing::PowerTestContainer setup;
    testing::RecordingCandidates candidates;
    // Put in place before the first reading, so the recorder sees every suggestion from the start.
    setup.container.featureServices().candidates = &candidates;
    NotchEventCoordinator& coordinator = setup.container.notchEventCoordinator();
    // The first reading only sets the starting state and suggests nothing. The second, plugged in
    // at 47 %, brings the one suggestion counted below.
    setup.platform.sources->report({false, 50, false});
    setup.platform.sources->report({true, 47, true});
    ASSERT_EQ(candidates.submitted.size(), 1);
    EXPECT_EQ(candidates.submitted.back().contentHash, QStringLiteral("battery.charger.47"));
    // Unplugged at 10 %, below the default threshold of 20. The count grows by one, so unplugging
    // adds no suggestion of its own, and the charger's is not withdrawn either.
    setup.platform.sources->report({false, 10, false});
    ASSERT_EQ(candidates.submitted.size(), 2);
    const CandidateEvent low = candidates.submitted.back();
    EXPECT_EQ(low.contentHash, QStringLiteral("battery.low.10"));
    EXPECT_TRUE(candidates.removed.isEmpty());

    // Two near misses come first: the right action on another module's candidate, and another
    // action on the right candidate. Both module and action have to match before the settings
    // open.
    CandidateEvent timer = low;
    timer.module = ModuleID::timer;
    coordinator.handleCandidateAction(QStringLiteral("open_battery_settings"), timer);
    coordinator.handleCandidateAction(QStringLiteral("open_clock"), low);
    EXPECT_EQ(setup.batterySettingsOpenings, 0);
    coordinator.handleCandidateAction(QStringLiteral("open_battery_settings"), low);
    EXPECT_EQ(setup.batterySettingsOpenings, 1);
}

} // namespace
} // namespace larkspire
