/*
 * Tests a monitor that follows UPower over D-Bus and falls back to the kernel's power supply
 * folder while UPower is off the bus, and also a source that reports the power saver profile.
 * Mocks play the services on a private bus. The monitor's signal appends to a shared list of
 * readings; tests change a mock or restart it, then wait for the last reading to match or count
 * what was added.
 */
#include "Platform/Linux/UPowerPowerSourceMonitor.h"
#include "Platform/Linux/PowerProfilesLowPowerModeSource.h"

#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/PowerSupplyFolder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString displayDevice = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");

// UPower and power-profiles-daemon from python3-dbusmock on a bus of the
// test's own, standing in for the system bus.
class UPowerPowerSourceMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the bus is not running, the assertion ends SetUp() here and gtest skips the test
        // body.
        ASSERT_TRUE(bus.isRunning());
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(connection.name()); }

    // `powerSupplyRoot`: the kernel's folder that stands in while UPower is away.
    std::unique_ptr<UPowerPowerSourceMonitor> startMonitor(const QString& powerSupplyRoot = {})
    {
        auto monitor = std::make_unique<UPowerPowerSourceMonitor>(
            connection, powerSupplyRoot.isEmpty() ? folder.path() : powerSupplyRoot);
        // Connected before start(), so that a reading reported while starting is recorded too.
        QObject::connect(monitor.get(), &PowerSourceMonitor::readingReported,
            [this](const PowerSourceReading& reading) { readings.push_back(reading); });
        monitor->start();
        return monitor;
    }
    // Looks at the last reading only, so steps in between are allowed. It returns at once if the
    // last reading already matches, so a test that waits for a change must expect a value
    // different from the one before.
    bool lastReadingBecomes(const PowerSourceReading& expected)
    {
        return QTest::qWaitFor([&] { return !readings.empty() && readings.back() == expected; }, 10000);
    }
    // In these tests state 1 is read as charging and state 2 as not charging. The casts matter,
    // because D-Bus arguments are typed and a plain int would go out as another type than uint or
    // qint64.
    void setupBattery(testing::DBusMock& upower, double percentage, uint state)
    {
        const QDBusMessage reply
            = upower.call(upowerPath, DBusMock::mockInterface, QStringLiteral("SetupDisplayDevice"),
                {uint(2), state, percentage, 40.0, 50.0, 10.0, qint64(3600), qint64(0), true, QStringLiteral("battery"),
                    uint(1)});
        // An assertion in a helper returns from the helper only; the test goes on, but is marked
        // as failed.
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    void setDevice(testing::DBusMock& upower, const QVariantMap& properties)
    {
        const QDBusMessage reply = upower.call(upowerPath, DBusMock::mockInterface,
            QStringLiteral("SetDeviceProperties"), {QVariant::fromValue(QDBusObjectPath(displayDevice)), properties});
        // The path is wrapped as a QDBusObjectPath above because a plain string would be sent as a
        // different D-Bus type.
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    void setOnBattery(testing::DBusMock& upower, bool onBattery)
    {
        // Set takes its value as a variant, hence the QDBusVariant around the bool.
        const QDBusMessage reply
            = upower.call(upowerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {QStringLiteral("org.freedesktop.UPower"), QStringLiteral("OnBattery"),
                    QVariant::fromValue(QDBusVariant(onBattery))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    using DBusMock = testing::DBusMock;
    // Declared first and so destroyed last, after the other members.
    testing::PrivateSessionBus bus;
    testing::TemporaryFolder folder;
    // QDBusConnection has no default constructor, so this holds an unconnected one until SetUp()
    // assigns the real one.
    QDBusConnection connection {QString()};
    // The readings in order of arrival, added by the lambdas that the tests connect to their
    // monitors.
    std::vector<PowerSourceReading> readings;
};

TEST_F(UPowerPowerSourceMonitorTest, ReadsTheDisplayDeviceAndFollowsItsChanges)
{
    DBusMock upower(
        bus.address(), DBusMock::Template {QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")});
    ASSERT_TRUE(upower.isRunning()) << "python3-dbusmock's upower template did not start";
    // The device is filled in before the monitor starts, so this part tests the first fetch and
    // not the change signals.
    setupBattery(upower, 63.0, 2);
    setOnBattery(upower, true);
    const auto monitor = startMonitor();
    // OnBattery is the reverse of the reading's first field: true on the bus gives false here.
    ASSERT_TRUE(lastReadingBecomes({false, 63, false}));
    EXPECT_FALSE(monitor->usesFallback());

    setOnBattery(upower, false);
    EXPECT_TRUE(lastReadingBecomes({true, 63, false}));
    // State and level change in one call; 64.5 percent is reported as 64.
    setDevice(upower, {{QStringLiteral("State"), QVariant::fromValue(uint(1))}, {QStringLiteral("Percentage"), 64.5}});
    EXPECT_TRUE(lastReadingBecomes({true, 64, true}));
    // A value of the wrong type is dropped: no reading follows it.
    const std::size_t count = readings.size();
    setDevice(upower, {{QStringLiteral("Percentage"), QStringLiteral("a lot")}});
    // The valid 70 serves as a marker: it is sent after the bad value, so once it has been
    // reported the bad one has been dealt with, and a count one higher shows that only the marker
    // led to a reading.
    setDevice(upower, {{QStringLiteral("Percentage"), 70.0}});
    ASSERT_TRUE(lastReadingBecomes({true, 70, true}));
    EXPECT_EQ(readings.size(), count + 1);
}

TEST_F(UPowerPowerSourceMonitorTest, WithoutUPowerThePowerSupplyFolderIsRead)
{
    QDir(folder.path()).mkpath(QStringLiteral("BAT0"));
    QFile capacity(folder.file(QStringLiteral("BAT0/capacity")));
    ASSERT_TRUE(capacity.open(QIODevice::WriteOnly));
    capacity.write("42\n");
    // Closing flushes the text to disk before the monitor looks for it.
    capacity.close();
    QFile type(folder.file(QStringLiteral("BAT0/type")));
    ASSERT_TRUE(type.open(QIODevice::WriteOnly));
    type.write("Battery\n");
    type.close();
    const auto monitor = startMonitor();
    // The folder has no mains supply and the battery no status file, so both flags are false
    // beside the level of 42.
    ASSERT_TRUE(lastReadingBecomes({false, 42, false}));
    EXPECT_TRUE(monitor->usesFallback());
}

// No UPower on the bus: the kernel's folder as machines lay it out.
TEST_F(UPowerPowerSourceMonitorTest, WithoutUPowerTheFolderTellsWhetherThereIsABattery)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, std::map<std::string, QByteArray>>> supplies;
        PowerSourceReading reading;
    };
    const std::vector<Case> cases {
        {"no supplies", {}, PowerSourceReading::withoutBattery(false)},
        {"mains and USB only",
            {{u"AC"_s, {{"type", "Mains\n"}, {"online", "1\n"}}}, {u"usb0"_s, {{"type", "USB\n"}, {"online", "0\n"}}}},
            PowerSourceReading::withoutBattery(true)},
        {"a mouse's battery only",
            {{u"hid-mouse-battery"_s, {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "80\n"}}}},
            PowerSourceReading::withoutBattery(false)},
        {"a battery", {{u"BAT0"_s, {{"type", "Battery\n"}, {"capacity", "42\n"}, {"status", "Discharging\n"}}}},
            PowerSourceReading {false, 42, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reading left from the case before could otherwise satisfy the wait before this monitor
        // has reported anything.
        readings.clear();
        // Declared before the monitor and so destroyed after it, which keeps the folder there for
        // as long as the monitor lives.
        testing::PowerSupplyFolder supplies;
        for (const auto& [name, attributes] : c.supplies) {
            supplies.supply(name, attributes);
        }
        const auto monitor = startMonitor(supplies.path());
        EXPECT_TRUE(lastReadingBecomes(c.reading));
        EXPECT_TRUE(monitor->usesFallback());
    }
}

TEST_F(UPowerPowerSourceMonitorTest, TheFolderIsPolledOnlyWhileUPowerIsAwayFromTheBus)
{
    QDir(folder.path()).mkpath(QStringLiteral("BAT0"));
    for (const auto& [file, text] : {std::pair {"BAT0/capacity", "42\n"}, std::pair {"BAT0/type", "Battery\n"}}) {
        // The file object ends with each round, which closes the file and flushes its text.
        QFile written(folder.file(QString::fromLatin1(file)));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(text);
    }
    const auto monitor = startMonitor();
    ASSERT_TRUE(lastReadingBecomes({false, 42, false}));
    ASSERT_TRUE(monitor->usesFallback());

    // UPower starts late: it is followed from then on and the polling stops.
    DBusMock upower(
        bus.address(), DBusMock::Template {QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")});
    ASSERT_TRUE(upower.isRunning());
    // The fresh mock has no battery and is not on battery power. Waiting for this reading shows
    // that the monitor follows UPower before the device is filled in.
    ASSERT_TRUE(lastReadingBecomes(PowerSourceReading::withoutBattery(true)));
    EXPECT_FALSE(monitor->usesFallback());
    setOnBattery(upower, true);
    setupBattery(upower, 63.0, 2);
    ASSERT_TRUE(lastReadingBecomes({false, 63, false}));

    // A restart: the folder stands in while UPower is away, the new UPower is followed once back.
    upower.stop();
    // The same 42 percent as at the start: the folder is read anew and the 63 percent from UPower
    // is not kept.
    ASSERT_TRUE(lastReadingBecomes({false, 42, false}));
    EXPECT_TRUE(monitor->usesFallback());
    ASSERT_TRUE(upower.start());
    // A started mock begins empty again, so the device has to be set up once more.
    ASSERT_TRUE(lastReadingBecomes(PowerSourceReading::withoutBattery(true)));
    EXPECT_FALSE(monitor->usesFallback());
    setOnBattery(upower, true);
    // A level other than the 63 from before the restart, so the expected reading can only come
    // from the new UPower.
    setupBattery(upower, 55.0, 2);
    EXPECT_TRUE(lastReadingBecomes({false, 55, false}));
}

// UPower restarted, with no kernel folder to stand in while it is away: the
// mock fills its device in again step by step.
TEST_F(UPowerPowerSourceMonitorTest, AnUnchangedDeviceAcrossARestartReportsNothingAndAChangeOnceSettled)
{
    DBusMock upower(
        bus.address(), DBusMock::Template {QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")});
    ASSERT_TRUE(upower.isRunning());
    setupBattery(upower, 50.0, 1);
    // With no folder to read, the fallback has nothing to report, so a reading added after this
    // comes from UPower.
    const auto monitor = startMonitor(folder.file(QStringLiteral("missing")));
    // The mock fills its device in call by call, each slow on a loaded machine:
    // the wait outlasts all of them, as a real UPower's few milliseconds.
    constexpr int settle = 15000;
    monitor->setReturnSettleMilliseconds(settle);
    const PowerSourceReading charging {true, 50, true};
    ASSERT_TRUE(lastReadingBecomes(charging));
    // Marks where the readings after the first state begin; both checks below look only at what
    // was added from here on.
    const std::size_t before = readings.size();

    // Restarts the mock and gives it the wanted state, in this order: stop, start, wait until the
    // monitor has left its fallback, then fill the device in. Returns false if a step fails, so
    // the caller can assert on the whole sequence.
    const auto restartAs = [&](bool onBattery, double percentage, uint state) {
        upower.stop();
        if (!upower.start()) {
            return false;
        }
        // Once the monitor follows the new UPower, it fills its device in.
        if (!QTest::qWaitFor([&] { return !monitor->usesFallback(); }, 10000)) {
            return false;
        }
        setOnBattery(upower, onBattery);
        setupBattery(upower, percentage, state);
        return testing::handleWhatCameBefore(connection, QStringLiteral("org.freedesktop.UPower"));
    };
    // The same state as before: on mains, 50 percent, charging. On the way there the mock passes
    // through its empty start, which must not be reported as a lost battery.
    ASSERT_TRUE(restartAs(false, 50.0, 1));
    // Turns the readings from one index on into text such as "1/50/1" for mains, level and
    // charging, so a failure prints what was reported.
    const auto asText = [](const std::vector<PowerSourceReading>& list, std::size_t from) {
        QStringList texts;
        for (std::size_t index = from; index < list.size(); ++index) {
            texts << QStringLiteral("%1/%2/%3")
                         .arg(list[index].onACPower)
                         .arg(list[index].batteryLevel)
                         .arg(list[index].isCharging);
        }
        return texts.join(u' ').toStdString();
    };
    EXPECT_EQ(asText(readings, before), "");

    // Unplugged during the restart: the new state alone, once UPower has stopped changing.
    ASSERT_TRUE(restartAs(true, 30.0, 2));
    // The report is held back until the changes have settled, so the wait allows twice that time,
    // 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readings.size() > before; }, 2 * settle));
    // One entry in the list: neither the empty device nor a half filled one may have been reported
    // on the way.
    EXPECT_EQ(asText(readings, before), "0/30/0");
}

TEST_F(UPowerPowerSourceMonitorTest, NoBatteryReadsEmptyAndNoSourceReportsNothing)
{
    {
        DBusMock upower(
            bus.address(), DBusMock::Template {QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")});
        ASSERT_TRUE(upower.isRunning());
        // Declared after the mock and so destroyed before it: this monitor is gone when the mock
        // leaves the bus and adds no fallback reading.
        const auto monitor = startMonitor();
        EXPECT_TRUE(lastReadingBecomes(PowerSourceReading::withoutBattery(true)));
    }
    // Drops the reading from the block above, as the rest of the test expects an empty list.
    readings.clear();
    const auto monitor = std::make_unique<UPowerPowerSourceMonitor>(connection, folder.file(QStringLiteral("missing")));
    QObject::connect(monitor.get(), &PowerSourceMonitor::readingReported,
        [this](const PowerSourceReading& reading) { readings.push_back(reading); });
    monitor->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor->usesFallback(); }, 10000));
    // The folder is read as the fallback begins; what that posted runs here.
    QCoreApplication::processEvents();
    // A folder that does not exist gives no reading at all, whereas an empty one would give a
    // reading without a battery.
    EXPECT_TRUE(readings.empty());
}

TEST_F(UPowerPowerSourceMonitorTest, ThePowerSaverProfileIsTheLowPowerMode)
{
    DBusMock profiles(bus.address(),
        DBusMock::Template {QStringLiteral("power_profiles_daemon"), QStringLiteral("net.hadess.PowerProfiles")});
    ASSERT_TRUE(profiles.isRunning()) << "python3-dbusmock's power_profiles_daemon template did not start";
    // Shares the fixture's bus and connection with the monitor tests but not their monitor or
    // readings; its state is polled through isLowPowerMode().
    PowerProfilesLowPowerModeSource source(connection);
    source.start();
    // The first reading of the profile is in.
    ASSERT_TRUE(testing::handleWhatCameBefore(connection, QStringLiteral("net.hadess.PowerProfiles")));
    // The profile the mock starts with is not the power saver, which gives the switch below a
    // known starting point.
    EXPECT_FALSE(source.isLowPowerMode());
    const auto setProfile = [&](const QString& profile) {
        return profiles.call(QStringLiteral("/net/hadess/PowerProfiles"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("ActiveProfile"),
                QVariant::fromValue(QDBusVariant(profile))});
    };
    // The reply only says that the mock took the value. The source learns of it separately, so its
    // state is waited for and not read at once.
    ASSERT_EQ(setProfile(QStringLiteral("power-saver")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.isLowPowerMode(); }, 10000));
    // Switching back shows that the mode is also cleared, not just set.
    ASSERT_EQ(setProfile(QStringLiteral("balanced")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source.isLowPowerMode(); }, 10000));
}

} // namespace
} // namespace larkspire
