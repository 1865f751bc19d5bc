/*
 * Feeds property maps to the power state as UPower would deliver them, for one device and for the
 * manager, and compares the combined reading. Both apply calls return whether anything changed,
 * and partial maps are merged into what is already known. The later tests cover an absent battery,
 * values of the wrong type and percentages outside 0 to 100.
 */
#include "Platform/Linux/UPowerPowerState.h"

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

QVariantMap device(double percentage, uint state, bool present)
{
    return {{QStringLiteral("Percentage"), percentage}, {QStringLiteral("State"), state},
        {QStringLiteral("IsPresent"), present}};
}

TEST(UPowerPowerStateTest, APresentBatteryReadsItsTruncatedChargeAndStates)
{
    UPowerPowerState state;
    EXPECT_TRUE(state.applyDevice(device(57.9, UPowerPowerState::chargingState, true)));
    // A false OnBattery leaves the reading as it was, so no change is reported.
    EXPECT_FALSE(state.applyManager({{QStringLiteral("OnBattery"), false}}));
    EXPECT_EQ(state.reading(), (PowerSourceReading {true, 57, true}));
    EXPECT_TRUE(state.applyManager({{QStringLiteral("OnBattery"), true}}));
    // Only State is sent here, so the 57 checked next has to survive from the first map.
    EXPECT_TRUE(state.applyDevice({{QStringLiteral("State"), uint(2)}}));
    EXPECT_EQ(state.reading(), (PowerSourceReading {false, 57, false}));
    // Nothing new: nothing changed.
    EXPECT_FALSE(state.applyDevice(device(57.9, 2, true)));
}

TEST(UPowerPowerStateTest, WithoutABatteryTheReadingSaysSo)
{
    UPowerPowerState state;
    state.applyDevice(device(80, 4, false));
    EXPECT_EQ(state.reading(), PowerSourceReading::withoutBattery(true));
    state.applyManager({{QStringLiteral("OnBattery"), true}});
    EXPECT_FALSE(state.reading().hasBattery);
}

TEST(UPowerPowerStateTest, WrongTypesAndNonFiniteNumbersAreIgnored)
{
    UPowerPowerState state;
    state.applyDevice(device(40, 2, true));
    // Each map holds one property, so a failure can name its key. The integers 99 and 0 are
    // refused as well, although QVariant could convert them: the stored type itself has to match.
    const QVariantMap hostile[] = {
        {{QStringLiteral("Percentage"), std::numeric_limits<double>::quiet_NaN()}},
        {{QStringLiteral("Percentage"), std::numeric_limits<double>::infinity()}},
        {{QStringLiteral("Percentage"), QStringLiteral("99")}},
        {{QStringLiteral("Percentage"), 99}},
        {{QStringLiteral("State"), QStringLiteral("charging")}},
        {{QStringLiteral("IsPresent"), 0}},
    };
    for (const QVariantMap& properties : hostile) {
        EXPECT_FALSE(state.applyDevice(properties)) << properties.firstKey().toStdString();
    }
    EXPECT_FALSE(state.applyManager({{QStringLiteral("OnBattery"), QStringLiteral("yes")}}));
    EXPECT_EQ(state.reading(), (PowerSourceReading {true, 40, false}));
    // Out of range but finite: clamped.
    state.applyDevice({{QStringLiteral("Percentage"), 1e300}});
    // 1e300 fits no int, so the clamp has to come before the conversion; casting first would be
    // undefined behaviour.
    EXPECT_EQ(state.reading().batteryLevel, 100);
    state.applyDevice({{QStringLiteral("Percentage"), -3.0}});
    EXPECT_EQ(state.reading().batteryLevel, 0);
}

} // namespace
} // namespace larkspire
