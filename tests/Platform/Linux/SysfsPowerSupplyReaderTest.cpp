/*
 * Checks how a folder of power supplies becomes one reading of mains power, battery level and
 * charging. Each test writes attribute files as the kernel would and compares the result, with the
 * fields in that order.
 */
#include "Platform/Linux/SysfsPowerSupplyReader.h"

#include "Support/PowerSupplyFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class SysfsPowerSupplyReaderTest : public ::testing::Test {
protected:
    // The optional tells two cases apart: no value means the folder itself could not be read,
    // while a folder without a battery still gives a reading.
    std::optional<PowerSourceReading> read() const { return SysfsPowerSupplyReader(folder.path()).read(); }

    testing::PowerSupplyFolder folder;
};

TEST_F(SysfsPowerSupplyReaderTest, ALaptopReadsItsMainsAndItsFirstBattery)
{
    folder.supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    folder.supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"capacity", "64\n"}, {"status", "Charging\n"}});
    folder.supply(QStringLiteral("BAT1"), {{"type", "Battery\n"}, {"capacity", "12\n"}, {"status", "Discharging\n"}});
    // BAT0 alone counts: neither the 12 percent of BAT1 nor its status is mixed in.
    EXPECT_EQ(read(), (PowerSourceReading {true, 64, true}));
}

TEST_F(SysfsPowerSupplyReaderTest, PeripheralsAndAbsentBatteriesDoNotCount)
{
    folder.supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "0\n"}});
    // An absent battery is skipped although it states a capacity, and so is the one of scope
    // Device, which leaves BAT1.
    folder.supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"present", "0\n"}, {"capacity", "90\n"}});
    folder.supply(QStringLiteral("hid-a4:83:e7:1f:00:01-battery"),
        {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "30\n"}});
    // Without a capacity file the level comes from the energy values: 19900 of 20000 is 99.5
    // percent, expected as 99, so the fraction is cut off. The status Full does not count as
    // charging.
    folder.supply(QStringLiteral("BAT1"),
        {{"type", "Battery\n"}, {"energy_now", "19900\n"}, {"energy_full", "20000\n"}, {"status", "Full\n"}});
    EXPECT_EQ(read(), (PowerSourceReading {false, 99, false}));
}

TEST_F(SysfsPowerSupplyReaderTest, WithoutABatteryTheReadingSaysSoAndNoFolderReadsNothing)
{
    // An empty folder, as in a container or a virtual machine.
    EXPECT_EQ(read(), PowerSourceReading::withoutBattery(false));
    // A desktop: mains and a USB port, no battery.
    folder.supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    folder.supply(QStringLiteral("ucsi-source-psy-USBC000:001"), {{"type", "USB\n"}, {"online", "0\n"}});
    EXPECT_EQ(read(), PowerSourceReading::withoutBattery(true));
    EXPECT_EQ(SysfsPowerSupplyReader(folder.file(QStringLiteral("missing"))).read(), std::nullopt);
}

TEST_F(SysfsPowerSupplyReaderTest, HostileAttributesAreClampedOrSkipped)
{
    folder.supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"capacity", "250\n"}});
    folder.supply(QStringLiteral("BAT1"), {{"type", "Battery\n"}, {"capacity", "lots"}});
    // 250 percent is capped at 100. With no mains supply in the folder the first field is false.
    EXPECT_EQ(read(), (PowerSourceReading {false, 100, false}));
    // A huge file is read only as far as an attribute can be long.
    QFile::remove(folder.file(QStringLiteral("BAT0/capacity")));
    // The run of sevens is no usable capacity, and a full charge of 0 cannot serve as a divisor,
    // so BAT0 gives no level. BAT1 still says "lots", so no battery is left.
    folder.supply(
        QStringLiteral("BAT0"), {{"capacity", QByteArray(1 << 20, '7')}, {"charge_now", "5"}, {"charge_full", "0"}});
    EXPECT_EQ(read(), PowerSourceReading::withoutBattery(false));
}

} // namespace
} // namespace larkspire
