/*
 * Tests a backlight reader and writer against folders laid out as in sysfs. Reading goes straight
 * to the files; writing goes over D-Bus to a mocked login session, which puts the value into the
 * same folder, so a write can be checked by reading it back.
 */
#include "Platform/Linux/SysfsBacklightBrightness.h"
#include "Support/TestFiles.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using larkspire::testing::writeFile;

const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");

// A null maximum means that the device gets no max_brightness file, which is not the same as a
// file that says 0.
struct Device {
    const char* name;
    const char* type;
    const char* maximum;
};

// A backlight folder shaped like the kernel's, with the given devices at half brightness.
void makeBacklights(const testing::TemporaryFolder& folder, std::initializer_list<Device> devices)
{
    for (const Device& device : devices) {
        const QString dir = folder.file(QString::fromLatin1(device.name));
        writeFile(dir + QStringLiteral("/type"), QByteArray(device.type) + '\n');
        if (device.maximum != nullptr) {
            writeFile(dir + QStringLiteral("/max_brightness"), QByteArray(device.maximum) + '\n');
        }
        // The value is 50 whatever the maximum, so a device with a maximum of 15 or 20 starts
        // above its own limit.
        writeFile(dir + QStringLiteral("/brightness"), "50\n");
    }
}

TEST(SysfsBacklightBrightnessTest, TheBuiltInPanelIsChosenByItsType)
{
    // A firmware or platform device is preferred to a raw one even when listed after it, and an
    // unknown type is not chosen. A device whose maximum is 0 or absent is still chosen by name,
    // but counts as unavailable.
    const struct {
        std::initializer_list<Device> devices;
        const char* chosen;
        qint64 maximum;
    } cases[] = {
        {{{"intel_backlight", "raw", "100"}, {"acpi_video0", "firmware", "15"}}, "acpi_video0", 15},
        {{{"intel_backlight", "raw", "100"}, {"dell_backlight", "platform", "20"}}, "dell_backlight", 20},
        {{{"intel_backlight", "raw", "100"}}, "intel_backlight", 100},
        {{{"acpi_video0", "firmware", "0"}}, "acpi_video0", 0},
        {{{"acpi_video0", "firmware", nullptr}}, "acpi_video0", 0},
        {{{"oddity", "weird", "100"}}, "", 0},
        {{}, "", 0},
    };
    for (const auto& entry : cases) {
        testing::TemporaryFolder folder;
        makeBacklights(folder, entry.devices);
        // This test only reads, so no login session has to answer on the bus passed here.
        const SysfsBacklightBrightness backlight(folder.path(), QDBusConnection::sessionBus(), sessionPath);
        EXPECT_EQ(backlight.deviceName(), QLatin1String(entry.chosen));
        EXPECT_EQ(backlight.maximum(), entry.maximum) << entry.chosen;
        EXPECT_EQ(backlight.isAvailable(), entry.maximum > 0) << entry.chosen;
        if (backlight.isAvailable()) {
            // The reading is capped at the maximum: 50 in the file gives 15 for acpi_video0 and 20
            // for dell_backlight, but stays 50 for a maximum of 100.
            EXPECT_EQ(backlight.current(), std::optional(std::min<qint64>(50, entry.maximum)));
        } else {
            EXPECT_EQ(backlight.current(), std::nullopt);
        }
    }
}

TEST(SysfsBacklightBrightnessTest, WritesGoThroughTheLogindSession)
{
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    testing::TemporaryFolder folder;
    // A maximum of 1000 leaves room for 731, which a maximum of 100 would cap.
    makeBacklights(folder, {{"intel_backlight", "raw", "1000"}});
    testing::DBusMock logind(bus.address(),
        testing::DBusMock::Object {
            QStringLiteral("org.freedesktop.login1"), sessionPath, QStringLiteral("org.freedesktop.login1.Session")});
    ASSERT_TRUE(logind.isRunning());
    // The fake session writes the value where the kernel would show it.
    const QString code = QStringLiteral("open('%1/' + args[1] + '/brightness', 'w').write('%d\\n' % args[2]) "
                                        "if args[0] == 'backlight' else None")
                             .arg(folder.path());
    // The method takes two strings and an unsigned number: args[0] is the subsystem, args[1] the
    // device and args[2] the value. For a subsystem other than backlight the code writes nothing,
    // so the waits below would run out.
    const QDBusMessage added
        = logind.call(sessionPath, QString::fromLatin1(testing::DBusMock::mockInterface), QStringLiteral("AddMethod"),
            {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"), QStringLiteral("ssu"),
                QString(), code});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();

    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("backlight-test"));
    SysfsBacklightBrightness backlight(folder.path(), connection, sessionPath);
    ASSERT_TRUE(backlight.isAvailable());
    EXPECT_EQ(backlight.current(), qint64(50));
    backlight.write(731);
    // The mock writes the file from another process, so the new value shows up some time after
    // write() returns and has to be polled for.
    ASSERT_TRUE(QTest::qWaitFor([&backlight] { return backlight.current() == 731; }));
    // Beyond the maximum is written as the maximum.
    backlight.write(5000);
    ASSERT_TRUE(QTest::qWaitFor([&backlight] { return backlight.current() == 1000; }));
}

} // namespace
} // namespace larkspire
