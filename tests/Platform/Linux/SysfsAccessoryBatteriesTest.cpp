/*
 * Feeds made-up power supply folders to the reader of accessory batteries and compares the list it
 * returns.
 */
#include "Platform/Linux/SysfsAccessoryBatteries.h"

#include "Support/PowerSupplyFolder.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class SysfsAccessoryBatteriesTest : public ::testing::Test {
protected:
    // A new reader for each call, so a test can add supplies first and read afterwards.
    QList<AccessoryBatteryReading> read() const { return SysfsAccessoryBatteries(folder.path()).read(); }

    testing::PowerSupplyFolder folder;
};

TEST_F(SysfsAccessoryBatteriesTest, AHidBatteryIsKnownByItsDevicesAddressAndModel)
{
    folder.supply(QStringLiteral("hid-a1:b2:c3:d4:e5:f6-battery"),
        {{"scope", "Device\n"}, {"capacity", "64\n"}, {"model_name", "MX Master 3\n"}});
    // The machine's own battery has scope System and the mains no battery at all, so neither may
    // appear beside the mouse.
    folder.supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"scope", "System\n"}, {"capacity", "12\n"}});
    folder.supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    EXPECT_EQ(read(),
        (QList<AccessoryBatteryReading> {
            {{QStringLiteral("a1:b2:c3:d4:e5:f6")}, {QStringLiteral("MX Master 3")}, 64}}));
}

TEST_F(SysfsAccessoryBatteriesTest, UnreadableOrAnonymousBatteriesAreSkipped)
{
    // This one has an address but no numeric level; the next has a level but neither an address in
    // its name nor a model.
    folder.supply(QStringLiteral("hid-a1:b2:c3:d4:e5:f6-battery"), {{"scope", "Device\n"}, {"capacity", "lots\n"}});
    folder.supply(QStringLiteral("hidpp_battery_0"), {{"scope", "Device\n"}, {"capacity", "50\n"}});
    EXPECT_TRUE(read().isEmpty());
    EXPECT_TRUE(SysfsAccessoryBatteries(folder.file(QStringLiteral("missing"))).read().isEmpty());
}

} // namespace
} // namespace larkspire
