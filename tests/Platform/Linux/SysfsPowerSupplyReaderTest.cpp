#include "Platform/Linux/SysfsPowerSupplyReader.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace larkspire {
namespace {

class SysfsPowerSupplyReaderTest : public ::testing::Test {
protected:
    void supply(const QString& name, const std::map<std::string, QByteArray>& attributes)
    {
        QDir(folder.path()).mkpath(name);
        for (const auto& [attribute, value] : attributes) {
            QFile file(folder.file(name + u'/' + QString::fromStdString(attribute)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(value);
        }
    }
    std::optional<PowerSourceReading> read() const { return SysfsPowerSupplyReader(folder.path()).read(); }

    testing::TemporaryFolder folder;
};

TEST_F(SysfsPowerSupplyReaderTest, ALaptopReadsItsMainsAndItsFirstBattery)
{
    supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"capacity", "64\n"}, {"status", "Charging\n"}});
    supply(QStringLiteral("BAT1"), {{"type", "Battery\n"}, {"capacity", "12\n"}, {"status", "Discharging\n"}});
    EXPECT_EQ(read(), (PowerSourceReading {true, 64, true}));
}

TEST_F(SysfsPowerSupplyReaderTest, PeripheralsAndAbsentBatteriesDoNotCount)
{
    supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "0\n"}});
    supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"present", "0\n"}, {"capacity", "90\n"}});
    supply(QStringLiteral("hid-a4:83:e7:1f:00:01-battery"),
        {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "30\n"}});
    supply(QStringLiteral("BAT1"),
        {{"type", "Battery\n"}, {"energy_now", "19900\n"}, {"energy_full", "20000\n"}, {"status", "Full\n"}});
    EXPECT_EQ(read(), (PowerSourceReading {false, 99, false}));
}

TEST_F(SysfsPowerSupplyReaderTest, NoBatteryReadsEmptyAndNoFolderReadsNothing)
{
    supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    EXPECT_EQ(read(), PowerSourceReading {});
    EXPECT_EQ(SysfsPowerSupplyReader(folder.file(QStringLiteral("missing"))).read(), std::nullopt);
}

TEST_F(SysfsPowerSupplyReaderTest, HostileAttributesAreClampedOrSkipped)
{
    supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"capacity", "250\n"}});
    supply(QStringLiteral("BAT1"), {{"type", "Battery\n"}, {"capacity", "lots"}});
    EXPECT_EQ(read(), (PowerSourceReading {false, 100, false}));
    // A huge file is read only as far as an attribute can be long.
    QFile::remove(folder.file(QStringLiteral("BAT0/capacity")));
    supply(QStringLiteral("BAT0"), {{"capacity", QByteArray(1 << 20, '7')}, {"charge_now", "5"}, {"charge_full", "0"}});
    EXPECT_EQ(read(), PowerSourceReading {});
}

} // namespace
} // namespace larkspire
