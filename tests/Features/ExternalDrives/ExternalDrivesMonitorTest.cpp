/*
 * Tests the drives monitor against a mocked UDisks2 on a private bus. A test adds drives and
 * blocks through the mock's control interface and changes their mount points; the volume source
 * hears of it over its own connection, and the monitor turns it into events that the fixture
 * collects in order. Expected events are waited for by count. Where nothing should come, the tests
 * first let everything already sent be handled, since an empty list would otherwise prove nothing.
 * The last test needs no bus and checks how the feature module hands out its monitor.
 */
#include "Features/ExternalDrives/ExternalDrivesMonitor.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveAccessibilityTrust.h"
#include "Platform/InactiveFullDiskAccessAuthorization.h"
#include "Platform/InactiveVolumeSource.h"
#include "Platform/Linux/UDisksVolumeSource.h"
#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/FeatureConstructionEnvironment.h"
#include "Support/LogRecorder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// The interface of the mock's own methods for building and changing drives. They are called on the
// root object, next to what UDisks2 itself offers.
const QString drivesControl = QStringLiteral("com.larkspire.Test.UDisks2");
const QString drivesRoot = QStringLiteral("/org/freedesktop/UDisks2");

// What a mocked drive is made from: its UDisks2 drive properties, and whether it answers an eject
// with an error.
struct DriveSpec {
    QVariantMap properties;
    bool refusesEject = false;
};

// A loop block stands for a mounted disk image. The tests give it no drive, and its device call
// goes to the block itself.
struct BlockSpec {
    QVariantMap properties;
    bool isLoop = false;
};

// UDisks2 on a private bus, a monitor over it, and the events it reports.
class ExternalDrivesFixture : public ::testing::Test {
protected:
    // Each step needs the one before: the mock and the connection need the bus address, and the
    // volume source needs the connection. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        udisks = std::make_unique<larkspire::testing::DBusMock>(bus.address(),
            larkspire::testing::DBusMock::Template {
                QStringLiteral(LARKSPIRE_UDISKS2_TEMPLATE), QStringLiteral("org.freedesktop.UDisks2")});
        ASSERT_TRUE(udisks->isRunning());
        // Qt keeps connections by name for the whole process, so a fixed name could hand a later
        // test the connection to an earlier test's bus. The UUID makes each name new.
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            bus.address(), QStringLiteral("drives-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
        monitor = std::make_unique<ExternalDrivesMonitor>(std::make_unique<UDisksVolumeSource>(*connection));
        // Set before a test starts the monitor, so no event can come ahead of the handler.
        monitor->onDriveEvent = [this](const ExternalDriveModel& model) { events.push_back(model); };
    }

    void TearDown() override
    {
        // The monitor goes first because its volume source works over the connection. The
        // connection is checked for null since TearDown also runs after a SetUp that stopped
        // early.
        monitor.reset();
        if (connection) {
            QDBusConnection::disconnectFromBus(connection->name());
        }
    }

    QString addDrive(const QString& name, const DriveSpec& spec)
    {
        const QDBusMessage reply = udisks->call(
            drivesRoot, drivesControl, QStringLiteral("AddDrive"), {name, spec.properties, spec.refusesEject});
        // The object path the mock gave the drive, or an empty string when the call failed and the
        // reply holds no path.
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }

    QString addBlock(const QString& name, const QString& drive, const BlockSpec& spec, const QStringList& mounted = {})
    {
        // An object path cannot be empty on D-Bus, so a block without a drive names "/" instead.
        // The path is wrapped in QDBusObjectPath so that it travels as a path and not as a string.
        const QDBusMessage reply = udisks->call(drivesRoot, drivesControl, QStringLiteral("AddBlock"),
            {name, QVariant::fromValue(QDBusObjectPath(drive.isEmpty() ? QStringLiteral("/") : drive)), spec.properties,
                spec.isLoop, mounted});
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }

    // Replaces the block's whole list of mount points, so an empty list is an unmount.
    void setMountPoints(const QString& block, const QStringList& mounted)
    {
        udisks->call(drivesRoot, drivesControl, QStringLiteral("SetMountPoints"),
            {QVariant::fromValue(QDBusObjectPath(block)), mounted});
    }

    // Makes a real folder, though nothing is mounted on it: the mount exists just in what the mock
    // says.
    QString mountFolder(const QString& name)
    {
        QDir(folder.path()).mkpath(name);
        return folder.file(name);
    }

    // Starts the monitor and waits until it holds UDisks2's objects.
    void startAndSettle()
    {
        monitor->startMonitoring();
        handleWhatUDisksSent();
    }

    // What UDisks2 sent the monitor before now (its first list, its changes) is in and handled.
    void handleWhatUDisksSent()
    {
        ASSERT_TRUE(larkspire::testing::handleWhatCameBefore(*connection, QStringLiteral("org.freedesktop.UDisks2")));
    }

    // Runs the event loop for up to five seconds and is content with more events than asked for. A
    // test that needs an exact number compares the size afterwards.
    bool waitForEvents(size_t count)
    {
        return QTest::qWaitFor([&] { return events.size() >= count; }, 5000);
    }

    // Declared first and so destroyed last, after the mock and the connection that use it.
    larkspire::testing::PrivateSessionBus bus {larkspire::testing::PrivateSessionBus::Activation::none};
    std::unique_ptr<larkspire::testing::DBusMock> udisks;
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<ExternalDrivesMonitor> monitor;
    std::vector<ExternalDriveModel> events;
    larkspire::testing::TemporaryFolder folder;
};

const QVariantMap usbStick {{QStringLiteral("Removable"), true}, {QStringLiteral("Ejectable"), true}};

} // namespace

// What is mounted at the start is a baseline: neither that volume nor its later unmount gives an
// event.
TEST_F(ExternalDrivesFixture, reportsAMountAndItsUnmountButNotWhatWasMountedBefore)
{
    const QString earlier = mountFolder(QStringLiteral("EARLIER"));
    const QString earlierBlock = addBlock(QStringLiteral("sdb1"), addDrive(QStringLiteral("old"), {usbStick}),
        {{{QStringLiteral("IdLabel"), QStringLiteral("EARLIER")}}}, {earlier});
    startAndSettle();

    const QString stick = mountFolder(QStringLiteral("STICK"));
    // The block is added without a mount point and mounted in a second step, so the event has to
    // come from the change and not from the block's appearance.
    const QString block = addBlock(QStringLiteral("sdc1"), addDrive(QStringLiteral("stick"), {usbStick}),
        {{{QStringLiteral("IdLabel"), QStringLiteral("STICK")},
            {QStringLiteral("HintIconName"), QStringLiteral("drive-removable-media-usb")}}});
    setMountPoints(block, {stick});
    ASSERT_TRUE(waitForEvents(1));
    // This reference is good only until the next event, because push_back may move the vector's
    // elements. The checks that use it end before the unmounts below.
    const ExternalDriveModel& mounted = events[0];
    EXPECT_EQ(mounted.id, stick);
    EXPECT_EQ(mounted.name, u"STICK"_s);
    EXPECT_EQ(mounted.volumeURL, QUrl::fromLocalFile(stick));
    EXPECT_GT(mounted.totalBytes, 0);
    EXPECT_GT(mounted.freeBytes, 0);
    EXPECT_TRUE(mounted.isEjectable);
    EXPECT_FALSE(mounted.isDiskImage);
    EXPECT_EQ(mounted.eventType, ExternalDriveEventType::connected);
    EXPECT_EQ(mounted.iconName, u"drive-removable-media-usb"_s);

    // The older volume is unmounted first. Had it been reported, its event would come ahead of the
    // stick's and spoil both the count and the comparison.
    setMountPoints(earlierBlock, {});
    setMountPoints(block, {});
    ASSERT_TRUE(waitForEvents(2));
    handleWhatUDisksSent();
    ASSERT_EQ(events.size(), 2u);
    // The ejection keeps the id, name and icon known from the mount, but it has no URL and its
    // sizes are zero, as there is no longer a folder to open or measure.
    const ExternalDriveModel expected {.id = stick,
        .name = u"STICK"_s,
        .volumeURL = std::nullopt,
        .totalBytes = 0,
        .freeBytes = 0,
        .isEjectable = true,
        .isDiskImage = false,
        .eventType = ExternalDriveEventType::ejected,
        .iconName = u"drive-removable-media-usb"_s};
    EXPECT_EQ(events[1], expected);
}

TEST_F(ExternalDrivesFixture, keepsOnlyExternalVolumesAndDiskImagesWhenAllowed)
{
    struct Case {
        const char* name;
        QVariantMap drive;
        QVariantMap block;
        bool isLoop;
        bool includeDiskImages;
        // Empty: not reported.
        QString reportedName;
        bool isDiskImage = false;
    };
    const QVariantMap internalDisk {{QStringLiteral("Removable"), false}};
    // Each case turns on one point. HintSystem hides a volume on a fixed disk, but not one whose
    // drive has removable media and can be powered off (CARD). HintIgnore hides even a USB stick,
    // and so does the label "Data". For the name, HintName comes before IdLabel, and without
    // either the mount folder's name is used. The two image cases differ in the switch alone.
    const std::vector<Case> cases {
        {"system", internalDisk, {{QStringLiteral("HintSystem"), true}, {QStringLiteral("IdLabel"), u"root"_s}}, false,
            true, {}},
        {"ignored", usbStick, {{QStringLiteral("HintIgnore"), true}, {QStringLiteral("IdLabel"), u"EFI"_s}}, false,
            true, {}},
        {"systemName", usbStick, {{QStringLiteral("IdLabel"), u"Data"_s}}, false, true, {}},
        {"hintNameFirst", usbStick, {{QStringLiteral("HintName"), u"Photos"_s}, {QStringLiteral("IdLabel"), u"DCIM"_s}},
            false, true, u"Photos"_s},
        {"folderName", usbStick, {}, false, true, u"folderName"_s},
        {"internalButRemovable", {{QStringLiteral("MediaRemovable"), true}, {QStringLiteral("CanPowerOff"), true}},
            {{QStringLiteral("HintSystem"), true}, {QStringLiteral("IdLabel"), u"CARD"_s}}, false, true, u"CARD"_s},
        {"imageExcluded", {}, {{QStringLiteral("IdLabel"), u"Installer"_s}}, true, false, {}},
        {"imageIncluded", {}, {{QStringLiteral("IdLabel"), u"Installer"_s}}, true, true, u"Installer"_s, true},
    };
    startAndSettle();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one monitor and one mock, so events of the case before are cleared. The
        // case name also names the drive, block and folder, which keeps the cases apart on the bus
        // and on disk.
        events.clear();
        // Set before the block is added and mounted, so the mount is judged by this case's choice.
        monitor->setIncludeDiskImages(test.includeDiskImages);
        const QString name = QString::fromLatin1(test.name);
        const QString drive = test.isLoop ? QString() : addDrive(name, {test.drive});
        const QString block = addBlock(name, drive, {test.block, test.isLoop});
        setMountPoints(block, {mountFolder(name)});
        // Not waitForEvents(): half of the cases expect no event, and waiting for one would run
        // into the timeout.
        handleWhatUDisksSent();
        const bool reported = !events.empty();
        ASSERT_EQ(reported, !test.reportedName.isEmpty());
        if (reported) {
            EXPECT_EQ(events[0].name, test.reportedName);
            EXPECT_EQ(events[0].isDiskImage, test.isDiskImage);
        }
        // A volume left out at its mount gives no ejection either.
        setMountPoints(block, {});
        handleWhatUDisksSent();
        // A reported volume ends with two events, its mount and its ejection.
        EXPECT_EQ(events.size(), reported ? 2u : 0u);
    }
}

TEST_F(ExternalDrivesFixture, aVolumeThatCannotBeEjectedIsReportedOnlyAtItsMount)
{
    startAndSettle();
    // The drive is given no properties, so nothing marks it as ejectable, yet its volume is still
    // reported when mounted.
    const QString block = addBlock(
        QStringLiteral("fixed"), addDrive(QStringLiteral("fixed"), {}), {{{QStringLiteral("IdLabel"), u"BACKUP"_s}}});
    setMountPoints(block, {mountFolder(QStringLiteral("BACKUP"))});
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_FALSE(events[0].isEjectable);
    setMountPoints(block, {});
    // Lets the unmount be handled before the count is read; otherwise an unwanted ejection could
    // still be on its way.
    handleWhatUDisksSent();
    EXPECT_EQ(events.size(), 1u);
}

// The device call depends on the drive: an ejectable one gets Eject, one that can just be powered
// off gets PowerOff, and a disk image has its loop device deleted.
TEST_F(ExternalDrivesFixture, ejectsByUnmountingThenEjectingPoweringOffOrDetaching)
{
    struct Case {
        const char* name;
        QVariantMap drive;
        bool isLoop;
        QString deviceCall;
    };
    const std::vector<Case> cases {
        {"stick", usbStick, false, QStringLiteral("Eject")},
        {"disk", {{QStringLiteral("CanPowerOff"), true}}, false, QStringLiteral("PowerOff")},
        {"image", {}, true, QStringLiteral("Delete")},
    };
    startAndSettle();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        events.clear();
        const QString name = QString::fromLatin1(test.name);
        const QString drive = test.isLoop ? QString() : addDrive(name, {test.drive});
        const QString block = addBlock(name, drive, {{{QStringLiteral("IdLabel"), name}}, test.isLoop});
        const QString mountPath = mountFolder(name);
        setMountPoints(block, {mountPath});
        ASSERT_TRUE(waitForEvents(1));

        monitor->ejectDrive(QUrl::fromLocalFile(mountPath));
        // The second event comes with the unmount, which is the step before the device call. It
        // does not show that the device was called, so the call is looked for separately.
        ASSERT_TRUE(waitForEvents(2));
        EXPECT_EQ(events[1].eventType, ExternalDriveEventType::ejected);
        // Delete is a call on the loop block, while Eject and PowerOff are calls on the drive.
        const QString devicePath = test.isLoop ? block : drive;
        const bool called = QTest::qWaitFor(
            [&] {
                // Asks the mock which calls of this method the object has received, again and
                // again until the list is not empty. The reply type is checked first, as an error
                // reply carries a message and no list.
                const QDBusMessage calls
                    = udisks->call(devicePath, QString::fromLatin1(larkspire::testing::DBusMock::mockInterface),
                        QStringLiteral("GetMethodCalls"), {test.deviceCall});
                return calls.type() == QDBusMessage::ReplyMessage
                    && !qdbus_cast<QVariantList>(calls.arguments().value(0)).isEmpty();
            },
            5000);
        EXPECT_TRUE(called);
    }
}

TEST_F(ExternalDrivesFixture, aRefusedEjectIsLoggedAndTheDriveStays)
{
    larkspire::testing::LogRecorder log("larkspire.feature.externaldrives");
    startAndSettle();
    // The second value makes the mock refuse the eject; the unmount before it still succeeds.
    const QString drive = addDrive(QStringLiteral("locked"), {usbStick, true});
    const QString block = addBlock(QStringLiteral("locked"), drive, {{{QStringLiteral("IdLabel"), u"LOCKED"_s}}});
    const QString mountPath = mountFolder(QStringLiteral("LOCKED"));
    setMountPoints(block, {mountPath});
    ASSERT_TRUE(waitForEvents(1));
    // The filesystem is unmounted, the device refuses: the unmount is the one event.
    monitor->ejectDrive(QUrl::fromLocalFile(mountPath));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"Failed to eject drive at"_s); }, 5000));
    // The log line must carry the D-Bus error's name, so that the reason for the refusal can be
    // read from it.
    EXPECT_TRUE(log.contains(u"NotAuthorizedCanObtain"_s));

    // No volume is mounted at this folder. The request must fail with a log line of its own, which
    // brings the count from 1 to 2.
    monitor->ejectDrive(QUrl::fromLocalFile(folder.file(QStringLiteral("nothing"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(u"Failed to eject drive at"_s) == 2; }, 5000));
}

TEST_F(ExternalDrivesFixture, aDriveGoneBeforeItsEjectIsReportedNotEjected)
{
    larkspire::testing::LogRecorder log("larkspire.feature.externaldrives");
    startAndSettle();
    const QString drive = addDrive(QStringLiteral("pulled"), {usbStick});
    const QString block = addBlock(QStringLiteral("pulled"), drive, {{{QStringLiteral("IdLabel"), u"PULLED"_s}}});
    const QString mountPath = mountFolder(QStringLiteral("PULLED"));
    setMountPoints(block, {mountPath});
    ASSERT_TRUE(waitForEvents(1));
    // Arranged before the eject: the mock takes the block and its drive away at the unmount, so
    // the device is gone when its turn to be ejected comes.
    udisks->call(drivesRoot, drivesControl, QStringLiteral("VanishOnUnmount"),
        {QVariant::fromValue(QDBusObjectPath(block)), QVariant::fromValue(QDBusObjectPath(drive))});

    monitor->ejectDrive(QUrl::fromLocalFile(mountPath));
    // Waits for either outcome, so a wrong success message ends the wait at once and is then named
    // by the checks below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return log.contains(u"Failed to eject drive at"_s) || log.contains(u"Successfully ejected"_s); }, 5000));
    EXPECT_TRUE(log.contains(u"Failed to eject drive at"_s));
    EXPECT_FALSE(log.contains(u"Successfully ejected"_s));
}

TEST_F(ExternalDrivesFixture, aHugeLabelIsCutBeforeTheVolumeIsKept)
{
    startAndSettle();
    // A million characters, used for both label and icon name, because each text is cut on its own
    // to the same limit.
    const QString label(1000000, u'L');
    const QString block = addBlock(QStringLiteral("huge"), addDrive(QStringLiteral("huge"), {usbStick}),
        {{{QStringLiteral("IdLabel"), label}, {QStringLiteral("HintIconName"), label}}});
    setMountPoints(block, {mountFolder(QStringLiteral("huge"))});
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].name, label.left(UDisksVolumeSource::maximumTextCharacters));
    EXPECT_EQ(events[0].iconName.size(), UDisksVolumeSource::maximumTextCharacters);
}

TEST_F(ExternalDrivesFixture, startsOnceAndReportsNothingWhileStopped)
{
    larkspire::testing::LogRecorder log("larkspire.feature.externaldrives");
    startAndSettle();
    // A second start while running does nothing, so the started line is logged once. A stop is
    // different: each call logs its line, also when monitoring has already ended, which makes two
    // by the end.
    monitor->startMonitoring();
    EXPECT_EQ(log.count(u"External drives monitoring started"_s), 1);
    monitor->stopMonitoring();
    const QString block = addBlock(QStringLiteral("late"), addDrive(QStringLiteral("late"), {usbStick}),
        {{{QStringLiteral("IdLabel"), u"LATE"_s}}});
    setMountPoints(block, {mountFolder(QStringLiteral("LATE"))});
    // The mount must have reached the connection before the empty list counts as proof that a
    // stopped monitor stays silent.
    handleWhatUDisksSent();
    EXPECT_TRUE(events.empty());
    monitor->stopMonitoring();
    EXPECT_EQ(log.count(u"External drives monitoring stopped"_s), 2);
}

TEST(ExternalDrivesFeatureModule, handsItsMonitorToTheShellWithNoVolumesUnderUITests)
{
    // Set by the factory, so it tells whether the module ever asked for a volume source.
    bool madeVolumes = false;
    ExternalDrivesFeatureModule module([&] {
        madeVolumes = true;
        return std::unique_ptr<VolumeSource>(std::make_unique<InactiveVolumeSource>());
    });
    larkspire::testing::FeatureConstructionEnvironment context;
    // With the flag set to true the module still makes a monitor and puts the same pointer into
    // the services, but it leaves the factory uncalled.
    context.construct(module, true);
    ASSERT_NE(module.monitor(), nullptr);
    EXPECT_EQ(context.services.externalDrives, module.monitor());
    EXPECT_FALSE(madeVolumes);
}
