/*
 * Drives the Bluetooth service and its view model with a fake platform and a clock that moves when
 * a test advances it. A test edits the fake directory, registry or records, announces the edit
 * with change() or leaves it to the next poll, then advances the clock and reads the published
 * list and last device. The fixture also records each publication, so a test can show that nothing
 * was published. Background work and the view model answer through the real event loop, and there
 * the tests wait with qWaitFor.
 */
#include "Features/Bluetooth/BluetoothService.h"
#include "Features/Bluetooth/BluetoothViewModel.h"
#include "Foundation/ManualScheduler.h"

#include "FakeBluetoothPlatform.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::headset;

// The test body owns the service, so it is destroyed before the clock and the platform it refers
// to. The pointers in platform are null until makeService has run.
class BluetoothServiceTest : public ::testing::Test {
protected:
    // Builds the service on fakes made at this moment, so initialDevices has to be set before the
    // call. The subscriptions drop their first value: what the first scan found is not in the
    // recordings, which count later publications.
    std::unique_ptr<BluetoothService> makeService(bool startsTracking = true)
    {
        auto made = std::make_unique<BluetoothService>(platform.make(), clock, startsTracking);
        subscriptions.add(made->connectedDevices.subscribe(made.get(),
            [this](const QList<BluetoothAudioDevice>& devices) { lists.append(devices); }, {.dropFirst = true}));
        subscriptions.add(made->lastConnectedDevice.subscribe(made.get(),
            [this](const std::optional<BluetoothAudioDevice>& device) { lasts.append(device); }, {.dropFirst = true}));
        return made;
    }
    // Keeps the order of the list, so comparing names checks the order as well.
    QStringList names(const QList<BluetoothAudioDevice>& devices)
    {
        QStringList result;
        for (const BluetoothAudioDevice& device : devices) {
            result.append(device.name);
        }
        return result;
    }

    ManualScheduler clock;
    testing::FakeBluetoothPlatform platform;
    SubscriptionBag subscriptions;
    // The size of this list serves as a count of publications.
    QList<QList<BluetoothAudioDevice>> lists;
    QList<std::optional<BluetoothAudioDevice>> lasts;
};

TEST_F(BluetoothServiceTest, TheFirstScanListsTheConnectedAudioDevicesInTheSystemsOrder)
{
    // Starts as a headset and then loses the audio sink service and takes another device class. It
    // stays connected, so its absence from the list is due to its kind and not its state.
    BluetoothDeviceRecord keyboard = headset(QStringLiteral("/k"), QStringLiteral("Keyboard"), QStringLiteral("k"));
    keyboard.serviceUUIDs.clear();
    keyboard.classOfDevice = 0x000540;
    platform.initialDevices
        = QList {headset(QStringLiteral("/a"), QStringLiteral("AirPods Pro"), QStringLiteral("A1:B2:C3:D4:E5:F6"), 80),
            keyboard, headset(QStringLiteral("/b"), QStringLiteral("Speaker"), QStringLiteral("11:22:33:44:55:66"))};
    const auto second = makeService();
    ASSERT_TRUE(platform.directory->isStarted);
    EXPECT_TRUE(second->hasStarted());
    EXPECT_EQ(names(second->connectedDevices.value()),
        (QStringList {QStringLiteral("AirPods Pro"), QStringLiteral("Speaker")}));
    ASSERT_TRUE(second->lastConnectedDevice.value());
    // All devices appear in the same scan, and the one listed last counts as the last connected.
    EXPECT_EQ(second->lastConnectedDevice.value()->name, QStringLiteral("Speaker"));
    EXPECT_EQ(second->connectedDevices.value().front().batteryLevel, 80);
    EXPECT_EQ(second->connectedDevices.value().front().deviceType, BluetoothAudioDeviceType::airpodsPro);
}

TEST_F(BluetoothServiceTest, ConnectionsAreAppendedAndDisconnectionsRemovedHalfASecondAfterTheReport)
{
    const auto service = makeService();
    platform.directory->devices = QList {headset(QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("aa"))};
    platform.directory->change();
    // The report by itself changes nothing; the directory is read again half a second later.
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());
    clock.advance(0.5);
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    // Kept to show that the next scan recognises this device and does not list it under a new id.
    const QUuid firstID = service->connectedDevices.value().front().id;

    platform.directory->devices->append(headset(QStringLiteral("/b"), QStringLiteral("B"), QStringLiteral("bb")));
    platform.directory->change();
    clock.advance(0.5);
    EXPECT_EQ(names(service->connectedDevices.value()), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(service->lastConnectedDevice.value()->name, QStringLiteral("B"));
    EXPECT_EQ(service->connectedDevices.value().front().id, firstID);

    // A report that changes nothing publishes nothing (once the retries of the connection are over).
    clock.advance(3);
    const qsizetype publications = lists.size();
    platform.directory->change();
    clock.advance(0.5);
    EXPECT_EQ(lists.size(), publications);

    // The device removed is also the last connected one, so that value has to fall back to the one
    // still listed.
    platform.directory->devices->removeLast();
    platform.directory->change();
    clock.advance(0.5);
    EXPECT_EQ(names(service->connectedDevices.value()), QStringList {QStringLiteral("A")});
    EXPECT_EQ(service->lastConnectedDevice.value()->name, QStringLiteral("A"));
    platform.directory->devices->clear();
    platform.directory->change();
    clock.advance(0.5);
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());
    // When the last device disconnects, the last connected one is cleared too. Turning the adapter
    // off is different: there it is kept.
    EXPECT_EQ(service->lastConnectedDevice.value(), std::nullopt);
}

TEST_F(BluetoothServiceTest, ADeviceWithoutNameOrAddressKeepsItsPlaceAcrossPolls)
{
    const auto service = makeService();
    // With no name and no address, the identity is all the record offers to tell this device from
    // another.
    platform.directory->devices = QList {headset(QStringLiteral("/nameless"), std::nullopt, std::nullopt)};
    // No change is announced, so the poll has to find the device.
    clock.advance(BluetoothService::pollingInterval);
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    const BluetoothAudioDevice listed = service->connectedDevices.value().front();
    EXPECT_EQ(listed.name, QStringLiteral("Bluetooth Device"));
    EXPECT_EQ(listed.address, QStringLiteral("Unknown"));
    // Marks where the later publications begin, so that the loop at the end looks at those alone.
    const qsizetype announced = lasts.size();
    // If the device were taken for a new one at each poll, five polls would replace its id or list
    // it again.
    for (int poll = 0; poll < 5; ++poll) {
        clock.advance(BluetoothService::pollingInterval);
    }
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    EXPECT_EQ(service->connectedDevices.value().front().id, listed.id);
    // Only the battery retries of the connection published since.
    for (qsizetype i = announced; i < lasts.size(); ++i) {
        EXPECT_EQ(lasts[i]->id, listed.id);
    }
}

TEST_F(BluetoothServiceTest, TheAdapterTurnedOffEmptiesTheListAtTheNextPollAndPollingFollowsItsSwitch)
{
    platform.initialDevices = QList {headset(QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("aa"))};
    const auto service = makeService();
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    EXPECT_TRUE(service->isPolling());
    // The device's record still says it is connected; the adapter's power alone has to empty the
    // list, and no change is announced.
    platform.directory->poweredOn = false;
    clock.advance(BluetoothService::pollingInterval);
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());
    // The list is empty, but the last connected device is still remembered.
    EXPECT_TRUE(service->lastConnectedDevice.value());

    service->setPollingEnabled(false);
    EXPECT_FALSE(service->isPolling());
    service->setPollingEnabled(true);
    EXPECT_TRUE(service->isPolling());
}

TEST_F(BluetoothServiceTest, WithoutAListNothingStartsAndNothingIsRetried)
{
    testing::FakeBluetoothPlatform absent;
    auto made = absent.make();
    // Taken away after make(), so the directory exists but has no list. This differs from an empty
    // list, with which the service starts and waits for devices.
    absent.directory->devices = std::nullopt;
    BluetoothService service(std::move(made), clock, true);
    service.setPollingEnabled(true);
    EXPECT_FALSE(service.hasStarted());
    EXPECT_FALSE(service.isPolling());
    // A minute leaves time for a retry, and the clock must find none to run.
    clock.advance(60);
    EXPECT_TRUE(service.connectedDevices.value().isEmpty());
}

TEST_F(BluetoothServiceTest, LevelsComeFromEverySourceAndFollowTheDevicesOwnReports)
{
    const auto service = makeService();
    // The record has no level of its own, so the 64 can come only from the registry. Its
    // identifier matches although it is written with hyphens and small letters.
    platform.directory->devices
        = QList {headset(QStringLiteral("/a"), QStringLiteral("AirPods Pro"), QStringLiteral("A1:B2:C3:D4:E5:F6"))};
    platform.registry->readings = {{{QStringLiteral("a1-b2-c3-d4-e5-f6")}, {}, 64}};
    platform.directory->change();
    clock.advance(0.5);
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    EXPECT_EQ(service->connectedDevices.value().front().batteryLevel, 64);

    (*platform.directory->devices)[0].batteryPercentage = 90;
    // The registry still reads 64, yet the device's own 90 is expected in the list and in the last
    // connected device alike.
    platform.directory->change();
    clock.advance(0.5);
    EXPECT_EQ(service->connectedDevices.value().front().batteryLevel, 90);
    EXPECT_EQ(service->lastConnectedDevice.value()->batteryLevel, 90);
}

TEST_F(BluetoothServiceTest, ADeviceWithoutALevelIsRetriedAndTheToolRunsInTheBackground)
{
    // Only this text knows a level, and the name "Headset" links it to the device.
    platform.records->pmset = QByteArray(" -Headset (id=1)\t55%; discharging\n");
    const auto service = makeService();
    platform.directory->devices
        = QList {headset(QStringLiteral("/h"), QStringLiteral("Headset"), QStringLiteral("hh"))};
    platform.directory->change();
    clock.advance(0.5);
    ASSERT_EQ(service->connectedDevices.value().size(), 1);
    // The device is listed at once without a level; the list does not wait for the tool.
    EXPECT_EQ(service->connectedDevices.value().front().batteryLevel, std::nullopt);
    // The end of the background work is not enough, because its result reaches the list through
    // the event loop, which qWaitFor keeps running.
    service->waitForBackgroundWork();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->connectedDevices.value().front().batteryLevel == 55; }));
}

TEST_F(BluetoothServiceTest, UnderUITestsOnlyASwitchedOnPollTracks)
{
    platform.initialDevices = QList {headset(QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("aa"))};
    // With false the constructor neither starts the directory nor scans, so the device that is
    // already connected stays unlisted.
    const auto service = makeService(false);
    EXPECT_FALSE(platform.directory->isStarted);
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());
    service->setPollingEnabled(true);
    // Switching polling on is enough: the first interval finds the device.
    clock.advance(BluetoothService::pollingInterval);
    EXPECT_EQ(service->connectedDevices.value().size(), 1);
}

TEST(BluetoothViewModelTest, AConnectionWhileNoneWasRaisesTheEventOnce)
{
    ManualScheduler clock;
    testing::FakeBluetoothPlatform platform;
    // The view model refers to the service, so the service is declared first and destroyed last.
    BluetoothService service(platform.make(), clock, true);
    BluetoothViewModel viewModel(service);
    int events = 0;
    // Counts only publications that carry an event; an empty value adds nothing.
    const Subscription subscription
        = viewModel.event.subscribe(&viewModel, [&events](const auto& event) { events += event ? 1 : 0; });
    platform.directory->devices = QList {headset(QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("aa"), 70)};
    platform.directory->change();
    clock.advance(0.5);
    // The view model follows the service through the event loop, so advancing the clock does not
    // suffice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.isConnected(); }));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(viewModel.deviceName(), QStringLiteral("A"));
    EXPECT_EQ(viewModel.batteryLevelOrNone(), 70);

    // A second device replaces the first on display but raises no event, because one was already
    // connected.
    platform.directory->devices->append(headset(QStringLiteral("/b"), QStringLiteral("B"), QStringLiteral("bb")));
    platform.directory->change();
    clock.advance(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.deviceName() == u"B"; }));
    EXPECT_EQ(events, 1);
    // The new device has no level, and the 70 of the first must not remain.
    EXPECT_FALSE(viewModel.hasBatteryLevel());

    platform.directory->devices->clear();
    platform.directory->change();
    clock.advance(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel.isConnected(); }));
    EXPECT_EQ(viewModel.deviceName(), QStringLiteral("Unknown"));
    EXPECT_EQ(viewModel.deviceType.value(), BluetoothAudioDeviceType::generic);
    // The same device returns after a moment with none connected, which counts as a new connection
    // and raises the second event.
    platform.directory->devices->append(headset(QStringLiteral("/a"), QStringLiteral("A"), QStringLiteral("aa")));
    platform.directory->change();
    clock.advance(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.isConnected(); }));
    EXPECT_EQ(events, 2);
}

} // namespace
} // namespace larkspire
