#include "Platform/Linux/SysfsAccessoryBatteries.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace larkspire {
namespace {

class SysfsAccessoryBatteriesTest : public ::testing::Test {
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
    QList<AccessoryBatteryReading> read() const { return SysfsAccessoryBatteries(folder.path()).read(); }

    testing::TemporaryFolder folder;
};

TEST_F(SysfsAccessoryBatteriesTest, AHidBatteryIsKnownByItsDevicesAddressAndModel)
{
    supply(QStringLiteral("hid-a1:b2:c3:d4:e5:f6-battery"),
        {{"scope", "Device\n"}, {"capacity", "64\n"}, {"model_name", "MX Master 3\n"}});
    supply(QStringLiteral("BAT0"), {{"type", "Battery\n"}, {"scope", "System\n"}, {"capacity", "12\n"}});
    supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    EXPECT_EQ(read(),
        (QList<AccessoryBatteryReading> {
            {{QStringLiteral("a1:b2:c3:d4:e5:f6")}, {QStringLiteral("MX Master 3")}, 64}}));
}

TEST_F(SysfsAccessoryBatteriesTest, UnreadableOrAnonymousBatteriesAreSkipped)
{
    supply(QStringLiteral("hid-a1:b2:c3:d4:e5:f6-battery"), {{"scope", "Device\n"}, {"capacity", "lots\n"}});
    supply(QStringLiteral("hidpp_battery_0"), {{"scope", "Device\n"}, {"capacity", "50\n"}});
    EXPECT_TRUE(read().isEmpty());
    EXPECT_TRUE(SysfsAccessoryBatteries(folder.file(QStringLiteral("missing"))).read().isEmpty());
}

} // namespace
} // namespace larkspire
