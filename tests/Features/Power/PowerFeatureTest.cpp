/*
 * Runs the power notices end to end: mock UPower and power-profiles daemons on a private bus feed
 * the program's own monitors, PowerService takes their readings, and the notch shows the notices
 * while sounds are counted. A test changes a D-Bus property, waits for the service or the notch to
 * follow, and compares the ids shown with those expected. Recording has to start before the change
 * under test. Further tests check the outline color, the loading of the QML views and settings
 * page, and the full notice's animation.
 */
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/Power/BatterySettingsStore.h"
#include "Features/Power/ChargerNotchContent.h"
#include "Features/Power/FullPowerNotchContent.h"
#include "Features/Power/LowPowerNotchContent.h"
#include "Features/Power/NotchPowerEventsHandler.h"
#include "Features/Power/PowerService.h"
#include "Platform/Linux/PowerProfilesLowPowerModeSource.h"
#include "Platform/Linux/UPowerPowerSourceMonitor.h"
#include "Platform/MotionPreferences.h"

#include "PowerTestContainer.h"

#include "Support/DBusMock.h"
#include "Support/PowerSupplyFolder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/WindowRoutedSettingsPage.h"

#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");

// What UPower reports before the program asks.
struct LaunchState {
    double level;
    bool onBattery;
};

// The composition root with the power notices over UPower and
// power-profiles-daemon from python3-dbusmock on a bus of the test's own.
class PowerFeatureFixture : public ::testing::Test {
protected:
    explicit PowerFeatureFixture(LaunchState launch) : launch_(launch) { }
    // Qt keeps a named connection open until it is disconnected by name, so destroying the member
    // alone would leave it registered.
    ~PowerFeatureFixture() override { QDBusConnection::disconnectFromBus(connection.name()); }

    // Gives the mock its display device from the launch state: 50 % on battery is state 2, 100 %
    // plugged in is 4 and 50 % plugged in is 1. Also needed after a restart of the mock, which
    // begins without the device. Returns whether the device was set up.
    bool prepareUPower()
    {
        // UPower's states: 1 charging, 2 discharging, 4 fully charged.
        const uint state = launch_.onBattery ? 2 : (launch_.level >= 100 ? 4 : 1);
        const QDBusMessage reply
            = upower.call(upowerPath, testing::DBusMock::mockInterface, QStringLiteral("SetupDisplayDevice"),
                {uint(2), state, launch_.level, 40.0, 80.0, 10.0, qint64(3600), qint64(0), true,
                    QStringLiteral("battery"), uint(1)});
        // Whether the computer runs on battery is a property of UPower itself, separate from the
        // device's charging state, so both have to be set.
        setOnBattery(launch_.onBattery);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // Called by the container's setup through the lambda below. No sound playback is supplied,
    // because the tests count sounds through setup.sound.
    PowerPlatformServices makePlatform()
    {
        return {.powerSources = std::make_unique<UPowerPowerSourceMonitor>(connection, supplies.path()),
            .lowPowerMode = std::make_unique<PowerProfilesLowPowerModeSource>(connection),
            .soundPlayback = nullptr};
    }
    // The value is wrapped in a QDBusVariant because the standard Set method takes a variant; a
    // bare bool would have another D-Bus signature.
    void setOnBattery(bool onBattery)
    {
        upower.call(upowerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {QStringLiteral("org.freedesktop.UPower"), QStringLiteral("OnBattery"),
                QVariant::fromValue(QDBusVariant(onBattery))});
    }
    // The device is named by an object path type, since a plain string would not match the
    // method's signature.
    void setDevice(const QVariantMap& properties)
    {
        upower.call(upowerPath, testing::DBusMock::mockInterface, QStringLiteral("SetDeviceProperties"),
            {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice"))),
                properties});
    }
    void setLevel(double percentage) { setDevice({{QStringLiteral("Percentage"), percentage}}); }
    // The service follows the mock only while events are processed, so the level is awaited, for
    // 10 s at most. It is a whole number: 19.5 reads as 19.
    bool levelBecomes(int level)
    {
        return QTest::qWaitFor([&] { return setup.power().powerService()->batteryLevel() == level; }, 10000);
    }
    // The view model hears of a change a turn later at most and hands its notice on at once: until the
    // notch has shown what it was sent.
    bool noticesHandled()
    {
        // Without this turn the queue could be empty simply because the notice had not been sent
        // yet, and the wait below would end at once.
        QCoreApplication::processEvents();
        const NotchEngine& engine = setup.container.notchViewModel().engine();
        return QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }, 10000);
    }
    // Every notice the notch has shown, in order.
    void recordShownNotices()
    {
        subscription = setup.container.notchViewModel().notchModelPublisher().subscribe(
            &setup.container.notchViewModel(), [this](const NotchModel& model) {
                const QString id
                    = model.temporaryNotificationContent ? model.temporaryNotificationContent->id() : QString();
                // The model is published more often than its notice changes. Models without a
                // notice are skipped and the same id in a row counts once, so the list holds the
                // changes from one notice to another.
                if (!id.isEmpty() && (shown.isEmpty() || shown.back() != id)) {
                    shown.append(id);
                }
            });
    }

    // Has to stay the first member: prepareUPower() reads it while the members below are still
    // being initialized.
    LaunchState launch_;
    testing::PrivateSessionBus bus;
    testing::DBusMock upower {bus.address(),
        testing::DBusMock::Template {QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")}};
    testing::DBusMock profiles {bus.address(),
        testing::DBusMock::Template {
            QStringLiteral("power_profiles_daemon"), QStringLiteral("net.hadess.PowerProfiles")}};
    // Runs as an initializer, after the mock has started and before the program's connection
    // exists, so the first reading is already the launch state. The result is kept for the tests
    // to assert on, since an ASSERT cannot stop a test from here.
    bool setupReplied = prepareUPower();
    // The random name gives each test a connection of its own; Qt would return the existing one
    // for a name already in use.
    QDBusConnection connection {QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString())};
    // The kernel's power supplies, read while UPower is away: none unless a test adds some.
    testing::PowerSupplyFolder supplies;
    // Its lambda uses the connection and the supplies folder, so both have to be declared above
    // it.
    testing::PowerTestContainer setup {[this] { return makePlatform(); }};
    Subscription subscription;
    QStringList shown;
};

class PowerFeatureTest : public PowerFeatureFixture {
protected:
    // A battery at 50 % on battery power.
    PowerFeatureTest() : PowerFeatureFixture({50, true}) { }
};

class PowerAtLaunchTest : public PowerFeatureFixture, public ::testing::WithParamInterface<LaunchState> {
protected:
    PowerAtLaunchTest() : PowerFeatureFixture(GetParam()) { }
};

// A laptop started while plugged in, whether full or charging: UPower answers
// only after the power view model exists, and the state it reports is the
// launch state, which shows nothing and plays nothing. A later plug-in does.
TEST_P(PowerAtLaunchTest, TheStateAtLaunchShowsNoNotice)
{
    ASSERT_TRUE(upower.isRunning() && profiles.isRunning()) << "python3-dbusmock's templates did not start";
    ASSERT_TRUE(setupReplied);
    PowerService& service = *setup.power().powerService();
    // Confirms the order the test depends on: with a reading already in, the launch state would
    // not arrive after the view model.
    ASSERT_FALSE(service.hasReading()) << "UPower was read before the view model existed";
    // The result is not used. The call comes before the first reading, so that the coordinator is
    // in place when power events arrive.
    setup.container.notchEventCoordinator();
    recordShownNotices();

    ASSERT_TRUE(levelBecomes(int(GetParam().level)));
    EXPECT_TRUE(service.onACPower());
    // A sound comes only with a notice, which would have been sent by now.
    ASSERT_TRUE(noticesHandled());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u' ').toStdString();
    EXPECT_TRUE(setup.sound->played.empty());

    // The service has to be seen on battery before the plug returns; two changes in quick
    // succession could otherwise look like none.
    setOnBattery(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.onACPower(); }, 10000));
    setOnBattery(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(ChargerNotchContent::contentID()); }, 10000));
    // Only the charger notice, also in the run at 100 %: plugging in again with a full battery
    // does not bring the full notice. The charger notice has no sound.
    EXPECT_EQ(shown, QStringList {ChargerNotchContent::contentID()});
    EXPECT_TRUE(setup.sound->played.empty());
}

// The names become at100Percent and at50Percent. They come from the level alone, so two launch
// states with the same whole level would clash.
INSTANTIATE_TEST_SUITE_P(OnAC, PowerAtLaunchTest, ::testing::Values(LaunchState {100, false}, LaunchState {50, false}),
    [](const ::testing::TestParamInfo<LaunchState>& testInfo) {
        return "at" + std::to_string(int(testInfo.param.level)) + "Percent";
    });

TEST_F(PowerFeatureTest, PluggingInAndCrossingTheThresholdsShowEachNoticeOnce)
{
    ASSERT_TRUE(upower.isRunning() && profiles.isRunning()) << "python3-dbusmock's templates did not start";
    ASSERT_TRUE(setupReplied);
    EXPECT_TRUE(setup.container.features().problems().isEmpty());
    // The launch reading, 50 % on battery, has to be in before recording starts, as the later
    // changes are measured against it.
    ASSERT_TRUE(levelBecomes(50));
    setup.container.notchEventCoordinator();
    recordShownNotices();

    setOnBattery(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(ChargerNotchContent::contentID()); }, 10000));
    // Goes from 50 to 100 while plugged in, which crosses the full threshold.
    setLevel(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(FullPowerNotchContent::contentID()); }, 10000));
    setOnBattery(true);
    // One above the default low threshold of 20. The service has to have seen 21 before 20 is set,
    // so that the next step is a real crossing.
    setLevel(21);
    ASSERT_TRUE(levelBecomes(21));
    setLevel(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(LowPowerNotchContent::contentID()); }, 10000));
    // Still below the threshold, so no second low notice may come. Waiting for 19 proves that this
    // reading arrived before the list is compared.
    setLevel(19.5);
    ASSERT_TRUE(levelBecomes(19));
    ASSERT_TRUE(noticesHandled());
    // A sound may follow its notice a little later, so it is waited for separately. Three notices
    // give two sounds, since the charger's is silent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.sound->played.size() >= 2; }, 10000));
    EXPECT_EQ(shown,
        (QStringList {
            ChargerNotchContent::contentID(), FullPowerNotchContent::contentID(), LowPowerNotchContent::contentID()}));
    EXPECT_EQ(setup.sound->played, (std::vector {BatterySound::Name::fullBattery, BatterySound::Name::lowBattery}));
}

// UPower leaves, and the kernel shows no battery (a container, a virtual
// machine, a desktop whose UPower had a UPS): no notice says 0 %, and neither
// plugging in nor UPower's return raises one.
TEST_F(PowerFeatureTest, WithoutABatteryInSightNoNoticeShows)
{
    ASSERT_TRUE(upower.isRunning() && profiles.isRunning()) << "python3-dbusmock's templates did not start";
    ASSERT_TRUE(setupReplied);
    PowerService& service = *setup.power().powerService();
    ASSERT_TRUE(levelBecomes(50));
    setup.container.notchEventCoordinator();
    recordShownNotices();

    upower.stop();
    // With UPower gone the kernel's supplies are read instead. The folder is still empty, so no
    // battery is found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.hasBattery(); }, 10000));
    // Only a mains adapter and no battery, so the service turns to AC power but there is no charge
    // to tell about. The values end in a newline, as the kernel's own files do.
    supplies.supply(QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "1\n"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.onACPower(); }, 15000));
    ASSERT_TRUE(upower.start());
    // The restarted mock has lost its display device. Until it is set up again there is no battery
    // at 50 % to wait for.
    ASSERT_TRUE(prepareUPower());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.hasBattery() && service.batteryLevel() == 50; }, 20000));
    // The list must stay empty, so anything already on its way has to be shown before it is
    // checked.
    ASSERT_TRUE(noticesHandled());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u' ').toStdString();
    EXPECT_TRUE(setup.sound->played.empty());
}

TEST_F(PowerFeatureTest, PowerSaverTintsTheOutlineYellow)
{
    ASSERT_TRUE(profiles.isRunning());
    // Built before the profile changes and asked for its color afterwards, so the color has to
    // follow the current state rather than the one at construction.
    const ChargerNotchContent charger(*setup.power().powerService(), setup.container.settingsViewModel().application());
    profiles.call(QStringLiteral("/net/hadess/PowerProfiles"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"),
        {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("ActiveProfile"),
            QVariant::fromValue(QDBusVariant(QStringLiteral("power-saver")))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return setup.power().powerService()->isLowPowerMode(); }, 10000));
    // The expected outline is the notices' yellow at 30 % opacity; the comparison covers the alpha
    // as well as the hue.
    QColor yellow = PowerNotchContent::yellow;
    yellow.setAlphaF(0.3f);
    EXPECT_EQ(charger.strokeColor(), yellow);
}

TEST_F(PowerFeatureTest, ItsViewsAndSettingsPageLoadWithoutWarnings)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    // Connected before anything is loaded. The three views and the settings page share this list,
    // which is checked once at the end.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    PowerService& service = *setup.power().powerService();
    ApplicationSettingsStore& application = setup.container.settingsViewModel().application();
    BatterySettingsStore& battery = *setup.power().settings();
    const NotchContentPointer contents[] = {std::make_shared<ChargerNotchContent>(service, application),
        std::make_shared<LowPowerNotchContent>(service, application, battery),
        std::make_shared<FullPowerNotchContent>(service, application, battery)};
    for (const NotchContentPointer& content : contents) {
        const NotchViewDescription view = content->makeView();
        QQmlComponent component(&engine, view.component);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        // The model goes in with the initial properties, so the view's bindings have it when first
        // evaluated. Setting it after creation would let them run without a model and add
        // warnings.
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    }
    ASSERT_EQ(setup.container.features().settingsPages().size(), 1U);
    EXPECT_EQ(setup.container.features().settingsPages().front().placeName(), QStringLiteral("battery"));
    const testing::WindowRoutedSettingsPage page(setup.container, SettingsSection::battery);
    QQmlComponent component(&engine, page.content.url);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> pageItem(component.createWithInitialProperties(page.content.properties));
    ASSERT_NE(pageItem, nullptr) << component.errorString().toStdString();
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();

    // 35 lies inside the range of 5 to 50 and is kept as written, so reading 20 afterwards can
    // only come from the group's reset.
    battery.lowPowerNotificationThreshold.set(35);
    setup.container.settingsViewModel().reset(SettingsViewModel::ResetGroup::battery);
    EXPECT_EQ(battery.lowPowerNotificationThreshold.value(), 20);
}

// A desktop that asks for reduced motion.
class ReducedMotion final : public MotionPreferences {
public:
    // Published during construction, so the preference is already on when the engine receives it.
    ReducedMotion() { publishReduceMotion(true); }
};

// Even under reduced motion the full-battery notice's indicators change places
// on their spring: two seconds in, the battery fades out and the connector in,
// neither at once.
TEST_F(PowerFeatureTest, TheFullNoticesIndicatorsChangePlacesOnTheirSpringUnderReducedMotion)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    ReducedMotion motion;
    // Has to come before the view is created, so that the view starts out with reduced motion.
    QmlMotionPreferences::provide(engine, motion);
    const auto content = std::make_shared<FullPowerNotchContent>(
        *setup.power().powerService(), setup.container.settingsViewModel().application(), *setup.power().settings());
    const NotchViewDescription view = content->makeView();
    QQmlComponent component(&engine, view.component);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    QVariantMap properties = view.properties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    // Found by object name at any depth in the view; renaming the item in QML makes the lookup
    // return null.
    auto* battery = root->findChild<QQuickItem*>(QStringLiteral("fullPowerBatteryIndicator"));
    auto* connector = root->findChild<QQuickItem*>(QStringLiteral("fullPowerConnector"));
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(connector, nullptr);
    // Waits for the starting state, a fully visible battery, so the values checked later belong to
    // the change and not to the view's appearance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return battery->opacity() == 1.0; }, 3000));

    // The property turning false marks the start of the change. The two checks below follow at
    // once, while the spring still runs; without an animation the opacities would already be 0 and
    // 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root->property("showBatteryIndicator").toBool(); }, 5000));
    EXPECT_GT(battery->opacity(), 0.0) << "the battery left at once";
    EXPECT_LT(connector->opacity(), 1.0) << "the connector came at once";
    // The spring also has to come to rest at exactly 0 and 1, not just near them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return battery->opacity() == 0.0 && connector->opacity() == 1.0; }, 5000));
}

} // namespace
} // namespace larkspire
