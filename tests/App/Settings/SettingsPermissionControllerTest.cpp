/*
 * Checks how permission states get from a probe to the rows of the settings page, and how the
 * Linux probe finds them. The controller reads the probe on the global thread pool and publishes
 * through its event loop, so tests wait for statesChanged or drain the pool and then the posted
 * events. The controller tests use a fake probe with states set by hand; the last test asks the
 * real probe against a temporary device folder and a private bus.
 */
#include "App/Settings/SettingsPermissionController.h"
#include "Platform/Linux/LinuxPrivacyPermissionProbe.h"
#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDBusConnection>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace larkspire {
namespace {

// States a test sets; counts how often each refresh read them.
class FakeProbe final : public PrivacyPermissionProbe {
public:
    // Runs on a pool thread while the test may call set() or another refresh may read, hence the
    // lock. The counter and the mutex are mutable because the interface makes this method const.
    PrivacyPermissionState state(PrivacyPermission permission) const override
    {
        const std::scoped_lock lock(mutex);
        ++reads;
        return states.value(permission, PrivacyPermissionState::notApplicable);
    }
    void set(PrivacyPermission permission, PrivacyPermissionState state)
    {
        const std::scoped_lock lock(mutex);
        states.insert(permission, state);
    }

    mutable std::mutex mutex;
    mutable int reads = 0;
    QHash<PrivacyPermission, PrivacyPermissionState> states;
};

// Collects one field from each row, in row order. A field that a row lacks gives an empty string,
// so the positions still match the rows.
QStringList column(const QVariantList& items, const char* field)
{
    QStringList values;
    for (const QVariant& item : items) {
        values.append(item.toMap().value(QString::fromLatin1(field)).toString());
    }
    return values;
}

// Refreshes once and waits up to five seconds for the result. The spy is set up first, and the
// wait runs the event loop through which the answer arrives; false means nothing was published in
// time.
bool refreshed(SettingsPermissionController& controller)
{
    QSignalSpy published(&controller, &SettingsPermissionController::statesChanged);
    controller.refresh();
    return published.wait(5000);
}

TEST(SettingsPermissionControllerTest, EightRowsInOrderAndWhatEachStateOffers)
{
    auto probe = std::make_shared<FakeProbe>();
    probe->set(PrivacyPermission::camera, PrivacyPermissionState::missing);
    probe->set(PrivacyPermission::bluetooth, PrivacyPermissionState::granted);
    SettingsPermissionController controller(probe);
    // Before the first refresh nothing counts as granted.
    EXPECT_EQ(column(controller.permissionItems(), "state"), QStringList(8, QStringLiteral("missing")));
    // Unlike notApplicable, a state not read yet must not open up the pages that depend on it.
    EXPECT_FALSE(controller.isFullDiskAccessGranted());
    // A row with nothing to say about that state has no note to look up, so no key shows.
    EXPECT_EQ(column(controller.permissionItems(), "noteKey").at(0), QString());
    EXPECT_EQ(column(controller.permissionItems(), "noteKey").at(1),
        QStringLiteral("settings.permissions.bluetooth.note.missing"));
    ASSERT_TRUE(refreshed(controller));

    const QVariantList items = controller.permissionItems();
    // The positions used below follow this order: camera is 2, fullDiskAccess 5 and calendar 6.
    EXPECT_EQ(column(items, "kind"),
        QStringList({"accessibility", "bluetooth", "camera", "contacts", "mediaControls", "fullDiskAccess", "calendar",
            "automation"}));
    EXPECT_EQ(column(items, "state"),
        QStringList({"notApplicable", "granted", "missing", "notApplicable", "notApplicable", "notApplicable",
            "notApplicable", "notApplicable"}));
    // Only a missing state has an action, and it reads the states again.
    EXPECT_EQ(column(items, "fallbackActionTitle"), QStringList({"", "", "Check Again", "", "", "", "", ""}));
    EXPECT_TRUE(column(items, "fallbackNote").at(5).contains(QStringLiteral("Not applicable on Linux")));
    EXPECT_EQ(column(items, "accessibilityIdentifier").at(6), QStringLiteral("settings.permissions.calendar"));
    // What the system does not have counts as granted for the pages that depend on it.
    EXPECT_TRUE(controller.isFullDiskAccessGranted());
    EXPECT_TRUE(controller.isAccessibilityTrusted());
    EXPECT_TRUE(controller.isCalendarAccessGranted());

    // Changes only the probe; the controller keeps showing missing until it reads again.
    probe->set(PrivacyPermission::camera, PrivacyPermissionState::granted);
    QSignalSpy published(&controller, &SettingsPermissionController::statesChanged);
    // For a missing kind the request is simply a new refresh, which finds the state just set.
    controller.requestAccess(QStringLiteral("camera"));
    ASSERT_TRUE(published.wait(5000));
    EXPECT_EQ(controller.state(PrivacyPermission::camera), PrivacyPermissionState::granted);
    // A granted or not applicable kind has nothing to request.
    controller.requestAccess(QStringLiteral("camera"));
    controller.requestAccess(QStringLiteral("automation"));
    // A name that matches no kind is ignored.
    controller.requestAccess(QStringLiteral("nonsense"));
    // A refresh started by one of these calls would still be marked as running, since the event
    // loop has not run since.
    EXPECT_FALSE(controller.isRefreshing());
}

TEST(SettingsPermissionControllerTest, OnlyTheNewestOfTwoRefreshesPublishes)
{
    auto probe = std::make_shared<FakeProbe>();
    SettingsPermissionController controller(probe);
    QSignalSpy published(&controller, &SettingsPermissionController::statesChanged);
    controller.refresh();
    // Started before the first can publish, which makes the first one outdated.
    controller.refresh();
    // Both refreshes have read and posted their answers once the pool is done, and those have run after this.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    ASSERT_TRUE(testing::runPostedEvents());
    // Two refreshes of eight kinds give 16 reads, so the older one did run in full and only its
    // result was dropped. The pool is idle by now, so the counter can be read without the lock.
    EXPECT_EQ(probe->reads, 16);
    EXPECT_EQ(published.count(), 1);
}

TEST(SettingsPermissionControllerTest, AControllerGoneBeforeItsRefreshEndsIsLeftAlone)
{
    auto probe = std::make_shared<FakeProbe>();
    {
        SettingsPermissionController controller(probe);
        // The block ends with the refresh still on its way, so the controller is destroyed before
        // the answer can be delivered.
        controller.refresh();
    }
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    // Gives a late answer the chance to run; it must not touch the destroyed controller.
    ASSERT_TRUE(testing::runPostedEvents());
    // The reading itself is not cancelled: all eight kinds are still asked.
    EXPECT_EQ(probe->reads, 8);
}

TEST(LinuxPrivacyPermissionProbeTest, AsksTheDeviceFolderBlueZAndTheMediaPlayersOfTheBus)
{
    testing::TemporaryFolder devices;
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("probe-test"));
    // One private bus serves as both buses the probe takes, so neither the machine's real services
    // nor its devices affect the result. The same probe is asked throughout, so each change below
    // must show without building a new one.
    const LinuxPrivacyPermissionProbe probe(connection, connection, devices.path());
    EXPECT_EQ(probe.state(PrivacyPermission::camera), PrivacyPermissionState::missing);
    EXPECT_EQ(probe.state(PrivacyPermission::bluetooth), PrivacyPermissionState::missing);
    EXPECT_EQ(probe.state(PrivacyPermission::mediaControls), PrivacyPermissionState::missing);
    EXPECT_EQ(probe.state(PrivacyPermission::fullDiskAccess), PrivacyPermissionState::notApplicable);

    // Another device node is no camera; a video node the user may read is.
    QFile other(devices.file(QStringLiteral("audio0")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(probe.state(PrivacyPermission::camera), PrivacyPermissionState::missing);
    QFile camera(devices.file(QStringLiteral("video0")));
    // An empty file is enough, since the name and the right to read it decide.
    ASSERT_TRUE(camera.open(QIODevice::WriteOnly));
    camera.close();
    EXPECT_EQ(probe.state(PrivacyPermission::camera), PrivacyPermissionState::granted);

    testing::DBusMock bluez(
        bus.address(), testing::DBusMock::Template {QStringLiteral("bluez5"), QStringLiteral("org.bluez")});
    ASSERT_TRUE(bluez.isRunning());
    // BlueZ answering on the bus is not enough; without an adapter there is no Bluetooth to use.
    EXPECT_EQ(probe.state(PrivacyPermission::bluetooth), PrivacyPermissionState::missing);
    const QDBusMessage added = bluez.call(QStringLiteral("/org/bluez"), QStringLiteral("org.bluez.Mock"),
        QStringLiteral("AddAdapter"), {QStringLiteral("hci0"), QStringLiteral("larkspire")});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    EXPECT_EQ(probe.state(PrivacyPermission::bluetooth), PrivacyPermissionState::granted);

    // Players are found by their bus name, which by the MPRIS standard starts with
    // org.mpris.MediaPlayer2.
    testing::DBusMock player(bus.address(),
        testing::DBusMock::Object {QStringLiteral("org.mpris.MediaPlayer2.larkspireTest"),
            QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.mpris.MediaPlayer2")});
    ASSERT_TRUE(player.isRunning());
    EXPECT_EQ(probe.state(PrivacyPermission::mediaControls), PrivacyPermissionState::granted);
}

} // namespace
} // namespace larkspire
