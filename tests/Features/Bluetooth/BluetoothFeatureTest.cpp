/*
 * Runs the Bluetooth notice from device to notch in two set-ups. The first two tests put a real
 * BlueZ directory over a mock of BlueZ on a private bus, so D-Bus signals travel through the
 * service and the view model to the notch. The others use the feature module inside the app
 * container with a fake platform, and check polling, the QML views, the sizes and the outline.
 * Much of this arrives through the event loop, so the tests wait with qWaitFor, which keeps events
 * moving until the condition holds or the time is up.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Features/Bluetooth/BluetoothConnectedNotchContent.h"
#include "Features/Bluetooth/BluetoothFeatureModule.h"
#include "Features/Bluetooth/BluetoothService.h"
#include "Features/Bluetooth/BluetoothViewModel.h"
#include "Features/Connectivity/ConnectivityFeatureModule.h"
#include "Features/Connectivity/NotchConnectivityEventsHandler.h"
#include "Platform/InactiveAccessoryBatteryRegistry.h"
#include "Platform/InactiveBluetoothSystemRecords.h"
#include "Platform/Linux/BlueZDeviceDirectory.h"

#include "FakeBluetoothPlatform.h"

#include "Support/DBusMock.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogRecorder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/WindowRoutedSettingsPage.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QDBusVariant>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString address = QStringLiteral("A1:B2:C3:D4:E5:F6");
const QString devicePath = QStringLiteral("/org/bluez/hci0/dev_A1_B2_C3_D4_E5_F6");
const QString bluezMock = QStringLiteral("org.bluez.Mock");

// The Bluetooth module must stay first: the fixture's bluetooth() takes the front module, and the
// settings page test reads the front page. The platform is captured by reference, so it has to
// outlive the container that gets these modules.
FeatureModuleList bluetoothModule(testing::FakeBluetoothPlatform& platform)
{
    FeatureModuleList modules;
    auto bluetooth = std::make_unique<BluetoothFeatureModule>([&platform](bool) { return platform.make(); });
    // The connectivity feature's events handler shows the notice.
    auto connectivity = std::make_unique<ConnectivityFeatureModule>(nullptr);
    modules.push_back(std::move(bluetooth));
    modules.push_back(std::move(connectivity));
    return modules;
}

// The composition root with the Bluetooth notices; BlueZ comes from
// python3-dbusmock's bluez5 template on a bus of the test's own.
class BluetoothFeatureTest : public ::testing::Test {
protected:
    // Qt keeps a named connection registered until it is disconnected by name, so it is released
    // here, while the private bus is still running.
    ~BluetoothFeatureTest() override { QDBusConnection::disconnectFromBus(connection.name()); }

    // Relies on the order in bluetoothModule. Casting to a reference throws if another module is
    // in front, instead of handing back a null pointer.
    BluetoothFeatureModule& bluetooth()
    {
        return dynamic_cast<BluetoothFeatureModule&>(*container.features().modules().front());
    }
    // The device directory is real and talks to the mock over the private bus; battery registry
    // and system records are inactive, so what the service learns comes from BlueZ alone.
    std::unique_ptr<BluetoothService> blueZService()
    {
        return std::make_unique<BluetoothService>(
            BluetoothPlatformServices {std::make_unique<BlueZDeviceDirectory>(connection),
                std::make_unique<InactiveAccessoryBatteryRegistry>(),
                std::make_shared<InactiveBluetoothSystemRecords>()},
            container.scheduler(), true);
    }
    // Reports the D-Bus error text as a test failure and also returns whether the call worked, so
    // callers can stop with ASSERT_TRUE.
    bool call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
    {
        const QDBusMessage reply = bluez.call(path, interface, method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    // Pairs the device as a headset. python3-dbusmock 0.34 pairs by adapter and
    // address alone, its devices being phones from the start; earlier versions
    // take the class as a third argument and refuse a call without it.
    bool pairHeadset()
    {
        constexpr uint headsetClass = 0x240418;
        // This first attempt goes to the mock directly, not through call(), because a refusal is
        // expected with some versions and must not count as a test failure.
        const QDBusMessage byAddress = bluez.call(
            QStringLiteral("/"), bluezMock, QStringLiteral("PairDevice"), {QStringLiteral("hci0"), address});
        if (byAddress.type() != QDBusMessage::ReplyMessage) {
            return call(QStringLiteral("/"), bluezMock, QStringLiteral("PairDevice"),
                {QStringLiteral("hci0"), address, int(headsetClass)});
        }
        // The class 0x240418 holds major class 4 and minor class 6. It is sent here as an unsigned
        // integer, the type of BlueZ's Class property, while the PairDevice argument above is cast
        // to a signed one.
        return call(devicePath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("UpdateProperties"),
            {QStringLiteral("org.bluez.Device1"), QVariantMap {{QStringLiteral("Class"), headsetClass}}});
    }
    // Percentage is a single byte in BlueZ, hence uchar and not int. The QDBusVariant wrapper is
    // needed because the Set method of the Properties interface takes its value as a D-Bus
    // variant.
    bool setBattery(uchar percentage)
    {
        return call(devicePath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {QStringLiteral("org.bluez.Battery1"), QStringLiteral("Percentage"),
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(percentage)))});
    }
    // Every notice the notch has shown, in order.
    void recordShownNotices()
    {
        // The model may be published many times while one notice is up, so an id is added only
        // when it differs from the last one recorded. Models without a notice are skipped and do
        // not reset that, so the same notice coming back later adds no second entry.
        subscription = container.notchViewModel().notchModelPublisher().subscribe(
            &container.notchViewModel(), [this](const NotchModel& model) {
                const QString id
                    = model.temporaryNotificationContent ? model.temporaryNotificationContent->id() : QString();
                if (!id.isEmpty() && (shown.isEmpty() || shown.back() != id)) {
                    shown.append(id);
                }
            });
    }

    // The order of these members matters: the mock and the connection need the address of the bus,
    // and the container's module refers to the platform. Destruction runs in reverse, so the
    // subscription ends before the container and the bus goes last.
    testing::PrivateSessionBus bus;
    testing::DBusMock bluez {
        bus.address(), testing::DBusMock::Template {QStringLiteral("bluez5"), QStringLiteral("org.bluez")}};
    // connectToBus returns an existing connection when the name is already known, so a fresh UUID
    // gives each test a connection to its own bus.
    QDBusConnection connection {QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString())};
    testing::InMemoryUserDefaults defaults;
    testing::FakeBluetoothPlatform platform;
    AppContainer container {defaults, true, std::nullopt, bluetoothModule(platform)};
    Subscription subscription;
    QStringList shown;
};

TEST_F(BluetoothFeatureTest, AHeadsetConnectingIsAnnouncedWithItsLevelWhichFollowsItsBatteryService)
{
    ASSERT_TRUE(bluez.isRunning()) << "python3-dbusmock's bluez5 template did not start";
    // The adapter, the paired device and its battery interface are all in place before the service
    // exists, so the service must find them in its first look and not through signals.
    ASSERT_TRUE(call(QStringLiteral("/"), bluezMock, QStringLiteral("AddAdapter"),
        {QStringLiteral("hci0"), QStringLiteral("larkspire-test")}));
    ASSERT_TRUE(call(QStringLiteral("/"), bluezMock, QStringLiteral("AddDevice"),
        {QStringLiteral("hci0"), address, QStringLiteral("AirPods Pro")}));
    ASSERT_TRUE(pairHeadset());
    ASSERT_TRUE(call(devicePath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProperties"),
        {QStringLiteral("org.bluez.Battery1"),
            QVariantMap {{QStringLiteral("Percentage"), QVariant::fromValue(uchar(80))}}}));

    const auto service = blueZService();
    BluetoothViewModel viewModel(*service);
    NotchConnectivityEventsHandler handler(container.notchViewModel(), container.settingsViewModel(),
        BluetoothConnectedNotchContent::notice(viewModel, container.settingsViewModel()));
    // The route and the recorder are set up before the device connects; an event sent earlier
    // would not reach the notch or the list.
    container.notchEventCoordinator().routeGated(
        viewModel.event, [&handler](BluetoothEvent event) { handler.handleBluetooth(event); });
    recordShownNotices();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->hasStarted(); }, 10000));
    // The headset is paired but not yet connected, so it must not be in the list.
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());

    ASSERT_TRUE(
        call(QStringLiteral("/"), bluezMock, QStringLiteral("ConnectDevice"), {QStringLiteral("hci0"), address}));
    ASSERT_TRUE(setBattery(80));
    // The connection and the battery level may arrive in separate signals, so both are awaited
    // before the values are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.isConnected() && viewModel.hasBatteryLevel(); }, 10000));
    EXPECT_EQ(viewModel.deviceName(), QStringLiteral("AirPods Pro"));
    EXPECT_EQ(viewModel.batteryLevelOrNone(), 80);
    EXPECT_EQ(viewModel.deviceType.value(), BluetoothAudioDeviceType::airpodsPro);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(BluetoothConnectedNotchContent::contentID()); }, 10000));

    // A changed level reaches the view model while the device stays connected. The list of shown
    // notices still has its single entry, so no other kind of notice came up in between.
    ASSERT_TRUE(setBattery(55));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel.batteryLevelOrNone() == 55; }, 10000));
    EXPECT_EQ(shown, QStringList {BluetoothConnectedNotchContent::contentID()});

    ASSERT_TRUE(
        call(QStringLiteral("/"), bluezMock, QStringLiteral("DisconnectDevice"), {QStringLiteral("hci0"), address}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewModel.isConnected(); }, 10000));
}

TEST_F(BluetoothFeatureTest, WithoutBlueZTheListStaysEmptyAndNothingIsAskedAgainUntilItAppears)
{
    bluez.stop();
    // The recorder has to exist before the service is made, or the message about the first
    // unanswered look could be missed.
    const testing::LogRecorder log("larkspire.platform.bluetooth");
    const auto service = blueZService();
    // The first look for BlueZ's objects has come back unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("BlueZ does not answer")); }, 10000));
    EXPECT_FALSE(service->hasStarted());
    EXPECT_TRUE(service->connectedDevices.value().isEmpty());
    // Asking for polling has no effect as long as the service has not started, so it stays off
    // without BlueZ.
    service->setPollingEnabled(true);
    EXPECT_FALSE(service->isPolling());

    // The second mock takes the name org.bluez on the same bus. The service is not touched again,
    // so it has to notice the new owner by itself.
    testing::DBusMock again(
        bus.address(), testing::DBusMock::Template {QStringLiteral("bluez5"), QStringLiteral("org.bluez")});
    ASSERT_TRUE(again.isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return service->hasStarted(); }, 10000));
}

TEST_F(BluetoothFeatureTest, ItsModuleRoutesTheEventFollowsTheSwitchAndLoadsItsViews)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    container.notchEventCoordinator();
    // Under UI tests only the poll tracks, as the notice's switch says.
    EXPECT_TRUE(bluetooth().service()->isPolling());
    // The switch takes effect at once: polling is checked right after each change, with no event
    // loop run in between.
    settings.isBluetoothTemporaryActivityEnabled.set(false);
    EXPECT_FALSE(bluetooth().service()->isPolling());
    settings.isBluetoothTemporaryActivityEnabled.set(true);
    // The device is placed in the fake directory without any signal from the test, so it is up to
    // the poll to find it, which is why the wait is as long as 15 seconds.
    platform.directory->devices = QList {testing::headset(
        QStringLiteral("/h"), QStringLiteral("Studio Speaker"), QStringLiteral("11:22:33:44:55:66"), 35)};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const NotchContentPointer& content = container.notchViewModel().notchModel().temporaryNotificationContent;
            return content && content->id() == BluetoothConnectedNotchContent::contentID();
        },
        15000));
    EXPECT_EQ(bluetooth().viewModel()->deviceType.value(), BluetoothAudioDeviceType::speaker);

    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    // Warnings from both notice styles and from the settings page gather in this one list, which
    // is checked at the end. A view can be created and still have faulty bindings, and those show
    // up only as warnings.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    const BluetoothConnectedNotchContent content(
        *bluetooth().viewModel(), settings, container.settingsViewModel().application());
    // makeView is called again after each change of style, because the description it returns
    // follows the current setting.
    for (const BluetoothAppearanceStyle style :
        {BluetoothAppearanceStyle::compact, BluetoothAppearanceStyle::detailed}) {
        settings.bluetoothAppearanceStyle.set(style);
        const NotchViewDescription view = content.makeView();
        QQmlComponent component(&engine, view.component);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        // The model and the other properties are given at creation, so they are in place before
        // the view's bindings are first evaluated and required properties count as set.
        std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    }
    EXPECT_EQ(container.features().settingsPages().front().placeName(), QStringLiteral("bluetooth"));
    const testing::WindowRoutedSettingsPage page(container, SettingsSection::bluetooth);
    QQmlComponent component(&engine, page.content.url);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> pageItem(component.createWithInitialProperties(page.content.properties));
    ASSERT_NE(pageItem, nullptr) << component.errorString().toStdString();
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(BluetoothFeatureTest, TheNoticeSizesAndOutlineFollowTheSettingsAndTheLevel)
{
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    BluetoothViewModel& viewModel = *bluetooth().viewModel();
    const BluetoothConnectedNotchContent content(viewModel, settings, container.settingsViewModel().application());
    // The settings build on one another from here on: each set() stays in force for the checks
    // below it, so the order of these steps cannot be changed freely. The first sizes belong to
    // the default styles.
    EXPECT_EQ(content.size(200, 32), QSizeF(290, 32));
    EXPECT_EQ(content.dynamicIslandSize(200, 32), QSizeF(290, 32));
    settings.bluetoothBatteryIndicatorStyle.set(BluetoothBatteryIndicatorStyle::circle);
    // With the circle indicator the compact notice shrinks from 290 to 250 wide beside the notch,
    // and to 240 as an island.
    EXPECT_EQ(content.size(200, 32), QSizeF(250, 32));
    EXPECT_EQ(content.dynamicIslandSize(200, 32), QSizeF(240, 32));
    settings.bluetoothAppearanceStyle.set(BluetoothAppearanceStyle::detailed);
    // In the detailed style the island is wider but lower than the notch form, 390 by 75 against
    // 345 by 95, and expanding it gives the notch size.
    EXPECT_EQ(content.size(200, 32), QSizeF(345, 95));
    EXPECT_EQ(content.dynamicIslandSize(200, 32), QSizeF(390, 75));
    EXPECT_EQ(content.expandedDynamicIslandSize(200, 32), QSizeF(345, 95));
    EXPECT_EQ(content.cornerRadius(10), (NotchCornerRadii {20, 38}));
    settings.bluetoothBatteryIndicatorStyle.set(BluetoothBatteryIndicatorStyle::percent);
    // The style is still detailed, so only the change from circle to percent narrows the island
    // from 390 to 345.
    EXPECT_EQ(content.dynamicIslandSize(200, 32), QSizeF(345, 75));

    const QColor neutral = QColor::fromRgbF(1, 1, 1, 0.2f);
    settings.isBluetoothBatteryStrokeEnabled.set(true);
    // No battery level is set yet, so the outline falls back to the neutral white even with the
    // battery stroke switched on.
    EXPECT_EQ(content.strokeColor(), neutral);
    // With a level of 35 the outline takes the battery colour at an opacity of 0.3, where the
    // neutral one has 0.2.
    viewModel.batteryLevel.set(35);
    QColor yellow = BluetoothConnectedNotchContent::batteryColor(35);
    yellow.setAlphaF(0.3f);
    EXPECT_EQ(content.strokeColor(), yellow);
    // The application's default stroke overrides the battery colour: the level is still 35 and the
    // battery stroke still on, yet the outline is neutral again.
    container.settingsViewModel().application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(content.strokeColor(), neutral);
    // Levels outside 0 to 100 are accepted and take the colour of the nearest band: -5 looks like
    // 19, and 130 looks like 50.
    EXPECT_EQ(BluetoothConnectedNotchContent::batteryColor(-5), BluetoothConnectedNotchContent::batteryColor(19));
    EXPECT_EQ(BluetoothConnectedNotchContent::batteryColor(50), BluetoothConnectedNotchContent::batteryColor(130));
    EXPECT_NE(BluetoothConnectedNotchContent::batteryColor(20), BluetoothConnectedNotchContent::batteryColor(50));
}

} // namespace
} // namespace larkspire
