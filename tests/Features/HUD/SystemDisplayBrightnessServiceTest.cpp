#include "Features/HUD/SystemDisplayBrightnessService.h"

#include "FakeBrightnessControl.h"

#include "Foundation/ManualScheduler.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

constexpr auto up = MediaKeyDirection::up;
constexpr auto down = MediaKeyDirection::down;
constexpr auto normal = MediaKeyGranularity::normal;
constexpr auto fine = MediaKeyGranularity::fine;

TEST(SystemDisplayBrightnessServiceTest, OneStepGlidesInSevenTicksOfWholeUnits)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(100000, 50000);
    SystemDisplayBrightnessService service(panel, scheduler);
    EXPECT_EQ(service.adjust(up, normal), 56);
    scheduler.advance(1);
    EXPECT_EQ(panel.writes, (std::vector<qint64> {52125, 53527, 54453, 55064, 55664, 56250}));
    EXPECT_FALSE(service.isRamping());
}

TEST(SystemDisplayBrightnessServiceTest, QuickPressesAddUpFromTheTarget)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(1000, 500);
    SystemDisplayBrightnessService service(panel, scheduler);
    service.adjust(up, normal);
    scheduler.advance(SystemDisplayBrightnessService::rampTickInterval);
    service.adjust(up, normal);
    EXPECT_EQ(service.adjust(up, normal), 69);
    scheduler.advance(1);
    EXPECT_EQ(panel.current(), 688);
}

TEST(SystemDisplayBrightnessServiceTest, StepsStopAtTheEndsAndTheFineStepIsAQuarter)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl full(1000, 1000);
    SystemDisplayBrightnessService atFull(full, scheduler);
    EXPECT_EQ(atFull.adjust(up, normal), 100);
    testing::FakeBrightnessControl dark(1000, 0);
    SystemDisplayBrightnessService atDark(dark, scheduler);
    EXPECT_EQ(atDark.adjust(down, normal), 0);
    testing::FakeBrightnessControl half(1000, 500);
    SystemDisplayBrightnessService fineSteps(half, scheduler);
    EXPECT_EQ(fineSteps.adjust(up, fine), 52);
}

TEST(SystemDisplayBrightnessServiceTest, ACoarsePanelMovesAWholeUnitPerPressAndWritesEachUnitOnce)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(7, 3);
    SystemDisplayBrightnessService service(panel, scheduler);
    service.adjust(up, fine);
    scheduler.advance(1);
    EXPECT_EQ(panel.writes, (std::vector<qint64> {4}));
}

TEST(SystemDisplayBrightnessServiceTest, WithoutABacklightTheLevelStillMovesFromTheMiddle)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl none(0, 0);
    SystemDisplayBrightnessService service(none, scheduler);
    EXPECT_DOUBLE_EQ(service.currentBrightness(), 0.5);
    EXPECT_EQ(service.adjust(down, normal), 44);
    scheduler.advance(1);
    EXPECT_TRUE(none.writes.empty());
}

} // namespace
} // namespace larkspire
