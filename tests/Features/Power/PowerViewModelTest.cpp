/*
 * Feeds sequences of battery readings to the view model and compares the events it fires with a
 * table. The fixture sets the row's thresholds first and leaves creating the view model to each
 * test, because that moment matters: a reading that came earlier is the launch state, and
 * otherwise the first one to arrive becomes it. Both parameterized tests run the same table, one
 * for each order. A separate test changes a threshold while the view model is alive.
 */
#include "Features/Power/PowerViewModel.h"
#include "Features/Power/BatterySettingsStore.h"
#include "Features/Power/PowerService.h"

#include "FakePowerPlatform.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace larkspire {
namespace {

struct Reading {
    bool onAC;
    int level;
    // Defaults to true so that ordinary rows can give just the power source and the level.
    bool hasBattery = true;
};

PowerSourceReading sourceReading(const Reading& reading)
{
    // The charging flag is fixed at false, so no expected event depends on it. Without a battery
    // the row's level is dropped.
    return reading.hasBattery ? PowerSourceReading {reading.onAC, reading.level, false}
                              : PowerSourceReading::withoutBattery(reading.onAC);
}

struct Case {
    const char* name;
    Reading launch;
    std::vector<Reading> readings;
    std::vector<PowerEvent> events;
    // The thresholds come last with defaults, so only rows that need other values spell them out.
    qint64 lowThreshold = 20;
    qint64 fullThreshold = 100;
};

class PowerViewModelTest : public ::testing::TestWithParam<Case> {
protected:
    // Runs after the members below are initialized, and before a test body can create a view
    // model.
    PowerViewModelTest()
    {
        settings.lowPowerNotificationThreshold.set(GetParam().lowThreshold);
        settings.fullPowerNotificationThreshold.set(GetParam().fullThreshold);
    }

    testing::InMemoryUserDefaults defaults;
    BatterySettingsStore settings {defaults};
    testing::FakePowerPlatform platform;
    // Declared after the platform it is made from; monitoring is on, so reports reach it.
    PowerService service {platform.make(), true};
};

// An event marks a change between two readings, not a state. With the low threshold at 20, the
// levels 22, 21, 20, 19 fire once, at 20, because 19 follows a level that was already low.
TEST_P(PowerViewModelTest, ReadingsFireTheFirstRuleThatHolds)
{
    const Case& entry = GetParam();
    platform.sources->report(sourceReading(entry.launch));
    PowerViewModel viewModel(service, settings);

    std::vector<PowerEvent> fired;
    int publications = 0;
    const Subscription subscription = viewModel.event.subscribe(&viewModel,
        [&](const std::optional<PowerEvent>& event) {
            // Counts the empty values too, which the list of fired events leaves out.
            ++publications;
            if (event) {
                fired.push_back(*event);
            }
        },
        {.dropFirst = true});
    // dropFirst has skipped the value present at subscription, so the count covers only what these
    // readings cause.
    for (const Reading& reading : entry.readings) {
        platform.sources->report(sourceReading(reading));
    }
    EXPECT_EQ(fired, entry.events);
    // Each event is followed by none at once.
    EXPECT_EQ(publications, 2 * int(entry.events.size()));
    EXPECT_EQ(viewModel.event.value(), std::nullopt);
}

// In "thresholdWinsOverCharger" the step from 21 on battery to 20 on AC fits both rules, and only
// lowPower fires. In "launchFullOnAC" the level stays at 100, so plugging in again crosses no
// threshold and fires charger. In "batteryBackIsTheNewStart" the reading of 100 only sets a new
// start, 15 then crosses 20, and 14 adds nothing. The names become part of the test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Rules, PowerViewModelTest,
    ::testing::Values(Case {"launchBelowLow", {false, 15}, {{false, 14}}, {}},
        Case {"crossingLowOnce", {false, 22}, {{false, 21}, {false, 20}, {false, 19}}, {PowerEvent::lowPower}},
        Case {"noHysteresis", {false, 21}, {{false, 20}, {false, 21}, {false, 20}},
            {PowerEvent::lowPower, PowerEvent::lowPower}},
        Case {"reachingFull", {true, 98}, {{true, 99}, {true, 100}, {true, 100}}, {PowerEvent::fullPower}},
        Case {"fullWhileOnBattery", {false, 99}, {{false, 100}}, {PowerEvent::fullPower}},
        Case {"fullLoweredAbove", {true, 90}, {{true, 91}, {true, 79}, {true, 80}}, {PowerEvent::fullPower}, 20, 80},
        Case {"plugTwice", {false, 50}, {{true, 50}, {false, 50}, {true, 50}},
            {PowerEvent::charger, PowerEvent::charger}},
        Case {"thresholdWinsOverCharger", {false, 21}, {{true, 20}, {true, 20}}, {PowerEvent::lowPower}},
        Case {"unplugFiresNothing", {true, 60}, {{false, 60}}, {}},
        Case {"launchFullOnAC", {true, 100}, {{true, 100}, {false, 100}, {true, 100}}, {PowerEvent::charger}},
        Case {"launchHalfOnAC", {true, 50}, {{true, 51}}, {}},
        // A machine without a battery: its level 0 is no charge, and plugging it in feeds no battery.
        Case {"noBatteryPluggedAndUnplugged", {false, 0, false},
            {{true, 0, false}, {false, 0, false}, {true, 0, false}}, {}},
        Case {"batteryGoneFromView", {false, 64}, {{false, 0, false}, {true, 0, false}}, {}},
        Case {"batteryBackIsTheNewStart", {false, 0, false}, {{true, 100}, {true, 15}, {false, 14}},
            {PowerEvent::lowPower}},
        Case {"batteryBackAfterALowReading", {false, 30}, {{false, 0, false}, {false, 30}, {false, 20}},
            {PowerEvent::lowPower}}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return std::string(testInfo.param.name); });

// The system answers after the view model exists: its first reading is the
// launch state, and only a later change fires.
TEST_P(PowerViewModelTest, AFirstReadingAfterConstructionIsTheLaunchState)
{
    const Case& entry = GetParam();
    // Stops the test if a reading is already there, since the order being tested would then be
    // lost.
    ASSERT_FALSE(service.hasReading());
    PowerViewModel viewModel(service, settings);

    std::vector<PowerEvent> fired;
    // Nothing is dropped here; the empty value delivered at subscription is filtered out by the
    // check inside.
    const Subscription subscription
        = viewModel.event.subscribe(&viewModel, [&](const std::optional<PowerEvent>& event) {
              if (event) {
                  fired.push_back(*event);
              }
          });
    // Must fire nothing even when it is low, full or on AC; an extra event would show up in the
    // comparison at the end.
    platform.sources->report(sourceReading(entry.launch));
    EXPECT_TRUE(service.hasReading());
    for (const Reading& reading : entry.readings) {
        platform.sources->report(sourceReading(reading));
    }
    EXPECT_EQ(fired, entry.events);
}

TEST(PowerViewModelThresholdTest, AThresholdChangeTakesEffectAtTheNextReadingOnly)
{
    testing::InMemoryUserDefaults defaults;
    BatterySettingsStore settings(defaults);
    testing::FakePowerPlatform platform;
    PowerService service(platform.make(), true);
    platform.sources->report({true, 90, true});
    PowerViewModel viewModel(service, settings);
    std::vector<PowerEvent> fired;
    const Subscription subscription = viewModel.event.subscribe(&viewModel, [&](const std::optional<PowerEvent>& e) {
        if (e) {
            fired.push_back(*e);
        }
    });
    // The new threshold is visible at once, but the current level of 90, now above it, is not
    // judged again.
    settings.fullPowerNotificationThreshold.set(80);
    EXPECT_EQ(viewModel.fullPowerThreshold(), 80);
    EXPECT_TRUE(fired.empty());
    // Still no event: 90 and 91 both lie above 80, so nothing is crossed. The level would first
    // have to drop below 80 and come back.
    platform.sources->report({true, 91, true});
    EXPECT_TRUE(fired.empty());
}

} // namespace
} // namespace larkspire
