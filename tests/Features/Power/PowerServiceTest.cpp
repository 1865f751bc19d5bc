/*
 * Drives the power service through a fake platform whose power source and power saving mode the
 * test changes by hand. Results are observed in three places: the service's properties, its Qt
 * signals and the one state change handler. The tests separate the two inputs, since a reading
 * calls the handler and a mode change does not, and then check that neither has an effect when
 * monitoring is off.
 */
#include "Features/Power/PowerService.h"

#include "FakePowerPlatform.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace larkspire {
namespace {

TEST(PowerServiceTest, EveryReadingIsPublishedClampedAndThenHandedToTheHandler)
{
    testing::FakePowerPlatform platform;
    PowerService service(platform.make(), true);
    EXPECT_TRUE(platform.sources->isStarted);
    std::vector<std::pair<bool, int>> calls;
    // The charging flag is left out of the record, so the comparison below covers only the power
    // source and the level.
    service.setPowerStateChangeHandler([&calls](bool onAC, int level, bool) { calls.emplace_back(onAC, level); });
    QSignalSpy levels(&service, &PowerService::batteryLevelChanged);

    platform.sources->report({true, 57, true});
    platform.sources->report({true, 57, true});
    // A level of 140 is over the range and must arrive as 100, both in the handler's arguments and
    // in batteryLevel().
    platform.sources->report({false, 140, false});
    // Repeats are published and handed over too.
    EXPECT_EQ(levels.count(), 3);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, int>> {{true, 57}, {true, 57}, {false, 100}}));
    EXPECT_EQ(service.batteryLevel(), 100);
    EXPECT_FALSE(service.onACPower());
    EXPECT_FALSE(service.isCharging());
}

TEST(PowerServiceTest, ThePowerSavingModeIsPublishedWithoutCallingTheHandler)
{
    testing::FakePowerPlatform platform;
    PowerService service(platform.make(), true);
    int calls = 0;
    service.setPowerStateChangeHandler([&calls](bool, int, bool) { ++calls; });
    QSignalSpy modes(&service, &PowerService::isLowPowerModeChanged);
    platform.lowPowerMode->set(true);
    EXPECT_TRUE(service.isLowPowerMode());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(modes.count(), 1);
    // A reading refreshes the mode as well.
    platform.lowPowerMode->isOn = false;
    // The mode's field was changed directly instead of through set(), so it is this reading that
    // makes the service look at it again.
    platform.sources->report({true, 50, true});
    EXPECT_FALSE(service.isLowPowerMode());
    EXPECT_EQ(calls, 1);
}

TEST(PowerServiceTest, WithoutMonitoringNothingIsReadOrHandedOver)
{
    testing::FakePowerPlatform platform;
    // With false the source is not started, and the properties keep their initial values whatever
    // the fake reports afterwards.
    PowerService service(platform.make(), false);
    int calls = 0;
    service.setPowerStateChangeHandler([&calls](bool, int, bool) { ++calls; });
    platform.sources->report({true, 80, true});
    platform.lowPowerMode->set(true);
    EXPECT_FALSE(platform.sources->isStarted);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(service.onACPower());
    EXPECT_EQ(service.batteryLevel(), 0);
    EXPECT_FALSE(service.isLowPowerMode());
}

} // namespace
} // namespace larkspire
