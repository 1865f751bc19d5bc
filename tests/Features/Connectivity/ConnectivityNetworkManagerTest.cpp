/*
 * Runs the connectivity feature inside a whole application container against a mocked
 * NetworkManager on a private D-Bus session, and checks what reaches the notch, the VPN page and
 * the settings pages. The fixture adds devices, connections and property changes to the mock over
 * the bus; the network source reads them, the monitor and view models turn the readings into
 * values and events, and the handler turns events into notices that the fixture can record. Bus
 * replies and notch transitions arrive through the Qt event loop, so the tests wait for conditions
 * instead of checking straight after a call. Tests that need live readings must request monitoring
 * and then reconcile it.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Features/Bluetooth/BluetoothFeatureModule.h"
#include "Features/Connectivity/ConnectivityFeatureModule.h"
#include "Features/Connectivity/ConnectivityNotchContents.h"
#include "Features/Connectivity/NotchConnectivityEventsHandler.h"
#include "Features/Connectivity/VpnPageViewModel.h"
#include "Features/Connectivity/VpnViewModel.h"
#include "Features/Connectivity/WifiMonitor.h"
#include "Features/Connectivity/WifiViewModel.h"
#include "Features/GeneralSettings/GeneralSettingsFeatureModule.h"
#include "Foundation/UtcZone.h"
#include "Platform/InactiveAccessoryBatteryRegistry.h"
#include "Platform/InactiveBluetoothDeviceDirectory.h"
#include "Platform/InactiveBluetoothSystemRecords.h"
#include "Platform/Linux/NetworkManagerConnectivitySource.h"
#include "Platform/Linux/NetworkManagerVpnServices.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/DBusMock.h"
#include "Support/DrawnViews.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/NotchViews.h"
#include "Support/PrivateSessionBus.h"
#include "Support/QuickItems.h"
#include "Support/RollingDigits.h"
#include "Support/TemporaryFolder.h"
#include "Support/WindowRoutedSettingsPage.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace larkspire {

// Takes the web addresses the desktop would hand to the browser.
class RecordingBrowser : public QObject {
    Q_OBJECT
public:
    // Grows by one for each link opened. The test that uses it empties the list after each page,
    // so a size of 1 means exactly one opening for the page under test.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices finds this slot by the name "open" handed to setUrlHandler, so it has to
    // stay an invokable method of that name taking one QUrl. A rename would still compile but the
    // link would no longer arrive here.
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

using testing::DBusMock;

// Object path of the manager itself. The mock's control methods for adding devices, access points
// and active connections are called on this same path, only on another interface.
const QString nmManager = QStringLiteral("/org/freedesktop/NetworkManager");
const QString nmInterface = QStringLiteral("org.freedesktop.NetworkManager");
// python3-dbusmock's control interface. A call on it changes the mocked objects, whereas a call on
// the NetworkManager interfaces goes to the mocked service as a client's would.
const QString nmMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString nmWireless = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
using NmSettings = QMap<QString, QVariantMap>;

// The NetworkManager source, counting the reads made of it and those in flight.
class ReadCountingConnectivitySource final : public NetworkConnectivitySource {
public:
    // Takes ownership of the real source and passes the calls on to it, so the monitor under test
    // works as it would without the counting.
    explicit ReadCountingConnectivitySource(std::unique_ptr<NetworkConnectivitySource> source)
        : source_(std::move(source))
    {
    }

    bool isAvailable() const override { return source_->isAvailable(); }
    void start(std::function<void(Change)> onChange) override { source_->start(std::move(onChange)); }
    void stop() override { source_->stop(); }
    void read(QObject* context, std::function<void(std::optional<NetworkPathReading>)> done) override
    {
        ++started;
        // Counts up before the read is handed on, so the numbers stay balanced even if an answer
        // came within the call. With one read open, a second one takes inFlight from 1 to 2 and
        // leaves 2 in mostInFlight for good.
        mostInFlight = std::max(mostInFlight, ++inFlight);
        source_->read(context, [this, done = std::move(done)](std::optional<NetworkPathReading> reading) {
            // Counts down before `done` runs, because `done` may start the next read at once. That
            // read then takes the count from 0 back to 1; in the other order it would look like
            // two reads overlapping.
            --inFlight;
            done(std::move(reading));
        });
    }

    int started = 0;
    int inFlight = 0;
    // A high-water mark over the whole life of the source. It is not reset between the stages of a
    // test, so it covers the reads made while monitoring starts as well.
    int mostInFlight = 0;

private:
    std::unique_ptr<NetworkConnectivitySource> source_;
};

// The composition root with the connectivity feature on python3-dbusmock's
// NetworkManager template, on a bus of the test's own.
class ConnectivityNetworkManagerTest : public ::testing::Test {
protected:
    // QtDBus can only marshal a map of maps once its type is registered. addConnection() sends its
    // settings as NmSettings inside a QVariant, so this has to happen before the first connection
    // is added.
    ConnectivityNetworkManagerTest() { qDBusRegisterMetaType<NmSettings>(); }
    // The body runs before the members are destroyed, so `connection` can still give its name
    // here. Qt keeps named connections in a table for the whole process, and without this the
    // entry would outlast the test.
    ~ConnectivityNetworkManagerTest() override { QDBusConnection::disconnectFromBus(connection.name()); }

    // Called from the initialiser of `container`, while the fixture is still being built. It may
    // therefore use only members declared above `container`, such as `connection` and `reads`. The
    // order of the list matters too, since connectivity() finds its module by position.
    FeatureModuleList modules()
    {
        FeatureModuleList list;
        auto bluetooth = std::make_unique<BluetoothFeatureModule>([](bool) {
            return BluetoothPlatformServices {std::make_unique<InactiveBluetoothDeviceDirectory>(),
                std::make_unique<InactiveAccessoryBatteryRegistry>(),
                std::make_shared<InactiveBluetoothSystemRecords>()};
        });
        auto connectivity = std::make_unique<ConnectivityFeatureModule>([this](bool) {
            ConnectivityPlatform platform;
            auto network = std::make_unique<ReadCountingConnectivitySource>(
                std::make_unique<NetworkManagerConnectivitySource>(connection, wirelessTable()));
            // Keeps a plain pointer before ownership moves into the platform. It is valid as long
            // as the module keeps that platform, which lets the tests look at the counters without
            // owning the source.
            reads = network.get();
            platform.network = std::move(network);
            platform.vpn = std::make_unique<NetworkManagerVpnServices>(connection);
            return platform;
        });
        // Bluetooth goes in first, which puts the connectivity module at index 1, where
        // connectivity() looks for it. A module inserted ahead of these two would break that
        // lookup.
        list.push_back(std::move(bluetooth));
        list.push_back(std::move(connectivity));
        // The Support and About pages, whose links ask whether the internet is reachable.
        list.push_back(std::make_unique<GeneralSettingsFeatureModule>(nullptr));
        return list;
    }
    // A wireless table kept among the test fixtures, read in place of the machine's own. The
    // expected signal of -57 dBm comes from it, so the result does not depend on the radio of the
    // computer running the test.
    static QString wirelessTable() { return QStringLiteral(LARKSPIRE_CONNECTIVITY_FIXTURES "/wireless"); }

    // Sends one method call to the mock and returns the first value of its reply. An error reply
    // is recorded as a test failure but does not end the test: the caller goes on with an invalid
    // QVariant, which turns into an empty string or path.
    QVariant call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
    {
        const QDBusMessage reply = networkManager->call(path, interface, method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
        // value(0) gives an invalid QVariant when the reply carries nothing, as with the mock's
        // methods that return no value. Indexing the empty list directly would be out of range.
        return reply.arguments().value(0);
    }
    void update(const QString& path, const QString& interface, const QVariantMap& properties)
    {
        // UpdateProperties sets the values and sends one PropertiesChanged signal for them, which
        // is how the source hears of a change. The mock refuses a property it does not have yet,
        // so it must have been added first.
        call(path, nmMock, QStringLiteral("UpdateProperties"), {interface, properties});
    }
    void addManagerProperties()
    {
        // Adds two manager properties that later updates change. This has to run once for each
        // started mock and before joinWifi(), whose last step updates PrimaryConnectionType.
        // AddProperty takes a D-Bus variant, hence the QDBusVariant wrapping; the values of the
        // map given to update() are marshalled as variants without it.
        call(nmManager, nmMock, QStringLiteral("AddProperty"),
            {nmInterface, QStringLiteral("PrimaryConnectionType"), QVariant::fromValue(QDBusVariant(QString()))});
        call(nmManager, nmMock, QStringLiteral("AddProperty"),
            {nmInterface, QStringLiteral("Metered"), QVariant::fromValue(QDBusVariant(uint(4)))});
    }
    // A Wi-Fi device joined to "Home" at 62 %, the primary connection.
    void joinWifi(const QByteArray& ssid)
    {
        wifiDevice = call(
            nmManager, nmMock, QStringLiteral("AddWiFiDevice"), {QStringLiteral("wlan"), QStringLiteral("wlan0"), 100})
                         .toString();
        // The name passed here is a D-Bus string, which must be valid UTF-8. The real SSID follows
        // as raw bytes in the next call, so that a name such as "Home \xff" can be tested at all.
        // The uchar(62) is the strength in percent.
        accessPoint = call(nmManager, nmMock, QStringLiteral("AddAccessPoint"),
            {wifiDevice, QStringLiteral("ap0"), QStringLiteral("placeholder"), QStringLiteral("00:11:22:33:44:55"),
                uint(2), uint(2437), uint(54000), QVariant::fromValue(uchar(62)), uint(1)})
                          .toString();
        update(accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"),
            {{QStringLiteral("Ssid"), ssid}});
        // Ties the device to its access point. The object path is wrapped twice: once as the
        // QVariant that QtDBus sends as a path rather than a string, and once as the variant
        // AddProperty asks for.
        call(wifiDevice, nmMock, QStringLiteral("AddProperty"),
            {nmWireless, QStringLiteral("ActiveAccessPoint"),
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(accessPoint))))});
        // Comes last on purpose: when the primary connection is announced as Wi-Fi, the device and
        // its access point are already in place for the read that follows.
        update(nmManager, nmInterface, {{QStringLiteral("PrimaryConnectionType"), QStringLiteral("802-11-wireless")}});
    }
    // `activated`: the connection's "timestamp", when it last came up; none where it never did.
    QString addConnection(const QString& type, const QString& id, const QString& uuid, const QVariantMap& vpn = {},
        std::optional<QDateTime> activated = std::nullopt)
    {
        // The settings are a map of groups, each a map of its own. The group "connection" holds
        // the type, the shown name and the identifier.
        NmSettings settings {{QStringLiteral("connection"),
            {{QStringLiteral("type"), type}, {QStringLiteral("id"), id}, {QStringLiteral("uuid"), uuid}}}};
        if (activated) {
            // The stamp is sent as an unsigned 64-bit count of seconds since the epoch, so
            // fractions of a second are lost. A connection that never came up gets no key at all,
            // which is a different case from a stamp of 0.
            settings[QStringLiteral("connection")].insert(
                QStringLiteral("timestamp"), QVariant::fromValue(qulonglong(activated->toSecsSinceEpoch())));
        }
        // Only connections of type "vpn" are given this group by the tests. WireGuard ones go
        // without it, so the services have to recognise them by the connection type alone.
        if (!vpn.isEmpty()) {
            settings.insert(QStringLiteral("vpn"), vpn);
        }
        return call(QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
            QStringLiteral("org.freedesktop.NetworkManager.Settings"), QStringLiteral("AddConnection"),
            {QVariant::fromValue(settings)})
            .value<QDBusObjectPath>()
            .path();
    }
    // A WireGuard connection, active over its "wg0" device; `activated` as addConnection takes it.
    void raiseTunnel(std::optional<QDateTime> activated = std::nullopt)
    {
        // The mock's Ethernet device serves as the tunnel's interface. Its object path is needed
        // below to link the active connection to it.
        const QString tunnel = call(
            nmManager, nmMock, QStringLiteral("AddEthernetDevice"), {QStringLiteral("wg"), QStringLiteral("wg0"), 100})
                                   .toString();
        // The blanks around the name are deliberate, as the notch is expected to show plain
        // "Office". The identifier is fixed, so a tunnel raised again after a restart of the mock
        // is the same connection to the program, not a new one.
        const QString connectionPath = addConnection(QStringLiteral("wireguard"), QStringLiteral(" Office\n"),
            QStringLiteral("6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f"), {}, activated);
        // Makes the stored connection active, so it has to follow addConnection(), whose returned
        // path it refers to.
        call(nmManager, nmMock, QStringLiteral("AddActiveConnection"),
            {QStringList {tunnel}, connectionPath, QStringLiteral("/"), QStringLiteral("wg"), uint(2)});
    }
    // Follows what the notch shows from now on. `shown` and `appearances` differ in how they
    // compare: a second "connected" notice adds nothing to `shown`, since its identifier is known,
    // but does add to `appearances`, since it is a new object.
    void recordShown()
    {
        subscription = container.notchViewModel().notchModelPublisher().subscribe(
            &container.notchViewModel(), [this](const NotchModel& model) {
                // Both slots are looked at for each published model, because a notice and a live
                // activity can be there together. An empty slot gives an empty identifier and is
                // passed over.
                for (const NotchContentPointer& content :
                    {model.temporaryNotificationContent, model.liveActivityContent}) {
                    const QString id = content ? content->id() : QString();
                    if (!id.isEmpty() && !shown.contains(id)) {
                        shown.append(id);
                    }
                    // Compares pointers, not identifiers. A notice that stays through several
                    // published models counts once, while a fresh notice of the same kind counts
                    // again; that second case is what the restart checks need to catch.
                    if (content && std::find(seenContents.begin(), seenContents.end(), content) == seenContents.end()) {
                        seenContents.push_back(content);
                        appearances.append(id);
                    }
                }
            });
    }
    ConnectivityFeatureModule& connectivity()
    {
        // Relies on the order in modules(). Casting to a reference throws std::bad_cast if another
        // module stands at index 1, so a changed order shows at once and does not end in a wild
        // pointer.
        return dynamic_cast<ConnectivityFeatureModule&>(*container.features().modules().at(1));
    }
    // Joined to the Wi-Fi `ssid`, the notch's events coordinated and what it shows recorded.
    void joinWifiUnderTheNotch(const QByteArray& ssid)
    {
        addManagerProperties();
        joinWifi(ssid);
        container.notchEventCoordinator();
        // Recording starts before the test switches monitoring on, so that the first reading
        // cannot put up a notice unseen.
        recordShown();
    }
    // The VPN home page drawn at the notch's size once it features a service; null, the failure
    // told, where it does not.
    std::unique_ptr<testing::DrawnView> drawnVpnPage()
    {
        // Kept in the fixture because the engine must outlive the view returned to the test. It is
        // the last member, so it is destroyed first, while the view models in `container` that its
        // page uses still exist.
        pageEngine = std::make_unique<QQmlEngine>();
        QmlModuleImports::addTo(*pageEngine);
        QString error;
        std::unique_ptr<QQuickItem> made
            = testing::createNotchView(*pageEngine, connectivity().homePage()->view(), {370, 110}, &error);
        if (made == nullptr) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        // The layouts place their items in a window's polish.
        auto drawn = std::make_unique<testing::DrawnView>(std::move(made), QSize(370, 110));
        // The checks run in this order for a reason: `featured` is tested for null before the wait
        // reads it. The wait is needed since the service list comes over the bus after the page is
        // made.
        QQuickItem* featured = testing::findItem(drawn->view(), QStringLiteral("vpnFeatured"));
        if (!drawn->isShown() || featured == nullptr
            || !QTest::qWaitFor([&] { return featured->isVisible(); }, 10000)) {
            ADD_FAILURE() << "the page features no service";
            return nullptr;
        }
        return drawn;
    }

    // Members are built from top to bottom and destroyed the other way round. The bus must be up
    // before the mock and `connection` join it, and `container`, which uses `connection`, must be
    // gone before they are.
    testing::PrivateSessionBus bus;
    // Held by pointer so that a test can stop the service with reset() and start a new one on the
    // same bus, which is how NetworkManager leaving and returning is played.
    std::unique_ptr<DBusMock> networkManager
        = std::make_unique<DBusMock>(bus.address(), DBusMock::Template {QStringLiteral("networkmanager"), nmInterface});
    // The random name makes this a connection of its own. With a fixed name Qt would hand back a
    // connection already in its table, which could belong to an earlier test and its bus.
    QDBusConnection connection {QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString())};
    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    // Set by the container's connectivity module as it is made.
    ReadCountingConnectivitySource* reads = nullptr;
    // Has to stand below `reads`, which the module factory sets. If `reads` were declared later,
    // its own initialiser would put the pointer back to null after the factory had filled it.
    AppContainer container {defaults, true, folder.file(QStringLiteral("history.sqlite")), modules()};
    QString wifiDevice;
    QString accessPoint;
    Subscription subscription;
    // Each notice and activity once, in the order they first showed.
    QStringList shown;
    // Every notice and activity put up, as often as it was.
    QStringList appearances;
    // Held, so that no new one takes the place of one seen.
    std::vector<NotchContentPointer> seenContents;
    // The engine of the page drawnVpnPage() made.
    std::unique_ptr<QQmlEngine> pageEngine;
};

// One long scenario whose stages build on each other: join, burst, hotspot, tunnel, restart
// without change, restart with a change. Moving or removing a stage alters the starting state of
// those after it.
TEST_F(ConnectivityNetworkManagerTest, ChangesOfNetworkManagerReachTheNotchAsTheirNotices)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    joinWifiUnderTheNotch(QByteArray("Home \xff"));
    WifiMonitor& monitor = *connectivity().monitor();
    WifiViewModel& wifi = *connectivity().wifiViewModel();
    QElapsedTimer clock;
    clock.start();
    int evaluations = 0;
    // Starts at -1 so that no evaluation yet cannot be taken for one at 0 ms on `clock`.
    qint64 lastEvaluation = -1;
    monitor.addStatusChangeHandler([&](const WifiStatus&) {
        ++evaluations;
        lastEvaluation = clock.elapsed();
    });
    // Until the monitor's last evaluation came at least its settling time after `since`.
    const auto waitForTheSettledEvaluation = [&](qint64 since) {
        return QTest::qWaitFor(
            [&] {
                // The delay is in seconds and the clock in milliseconds, hence the factor of 1000.
                // An evaluation sooner than that after `since` may still be the early look; one at
                // or beyond it is the settled look. No read may be open either, as its result
                // could bring another evaluation.
                return reads->inFlight == 0 && lastEvaluation >= since + qint64(1000 * WifiMonitor::settledUpdateDelay);
            },
            15000);
    };
    std::vector<std::pair<WifiEvent, qint64>> events;
    // The first delivery is dropped, so `events` holds only what follows the subscription. The
    // time noted with each event lets the test measure the gap between two of them.
    Subscription announcements = wifi.wifiEvent.subscribe(nullptr,
        [&](const std::optional<WifiEvent>& event) {
            if (event) {
                events.emplace_back(*event, clock.elapsed());
            }
        },
        {.dropFirst = true});

    // Under UI tests the shell leaves monitoring off; the test switches it on.
    wifi.setMonitoringRequested(true);
    wifi.reconcileMonitoringState();
    connectivity().vpnViewModel()->setMonitoringRequested(true);
    connectivity().vpnViewModel()->reconcileMonitoringState();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wifi.wifiConnected.value(); }, 10000));
    EXPECT_TRUE(events.empty()) << "the first report is silent";
    // A lone 0xff is not valid UTF-8, so it is expected as the replacement character U+FFFD. That
    // character is no white space, so trimming leaves the blank before it in place.
    EXPECT_EQ(wifi.wifiName.value(), QStringLiteral("Home \uFFFD").trimmed());
    // The level comes from -57 dBm in the fixture's wireless table, not from the 62 percent the
    // access point reports.
    EXPECT_DOUBLE_EQ(wifi.wifiSignalLevel.value(), ConnectivityEvaluation::signalLevel(-57)) << "the table's dBm";

    // A burst of link changes settles in two evaluations. The changes come 0.1 s apart, closer
    // than the monitor's first look after a change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->inFlight == 0; }, 10000));
    // Taken with no read open, so that an evaluation still due from the join is not counted
    // against the burst.
    const int before = evaluations;
    qint64 lastChange = 0;
    for (int index = 0; index < 3; ++index) {
        lastChange = clock.elapsed();
        // Writes the path the property already holds. What matters is the change notice, not a new
        // value, so the burst causes evaluations without altering the state they find.
        call(wifiDevice, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {nmWireless, QStringLiteral("ActiveAccessPoint"),
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(accessPoint))))});
        QTest::qWait(100);
    }
    // The last the burst asks for is the look once the link has settled.
    ASSERT_TRUE(waitForTheSettledEvaluation(lastChange));
    // One early look and one settled look for the whole burst. If the three changes were not
    // merged, two looks for each would make six.
    EXPECT_EQ(evaluations - before, 2);

    // A metered Wi-Fi network is a personal hotspot: its live activity shows.
    update(nmManager, nmInterface, {{QStringLiteral("Metered"), uint(1)}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(HotspotActiveContent::contentID()); }, 10000));
    // Back on an ordinary network: the hotspot goes at once, the Wi-Fi notice 0.4 s later.
    events.clear();
    update(nmManager, nmInterface, {{QStringLiteral("Metered"), uint(4)}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 10000));
    EXPECT_EQ(events[0].first, WifiEvent::hotspotHide);
    EXPECT_EQ(events[1].first, WifiEvent::wifiConnected);
    // The notice is due 400 ms after the hotspot goes; 350 leaves 50 ms of slack for timers that
    // fire a little early or an event handled a little late.
    EXPECT_GE(events[1].second - events[0].second, 350);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(WifiConnectedNotchContent::contentID()); }, 10000));

    // A WireGuard tunnel coming up gives the VPN notice with its name.
    raiseTunnel();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown.contains(VpnNotchContent::contentID(VpnNotchContent::Kind::connected)); }, 10000));
    EXPECT_EQ(connectivity().vpnViewModel()->vpnName.value(), QStringLiteral("Office"));

    // NetworkManager going away and coming back with the same devices and connections: no notice,
    // no failure, however slowly it puts its state together again.
    const NotchEngine& engine = container.notchViewModel().engine();
    // The notch must have finished its queue before the snapshot below. A notice still waiting
    // would show later and be mistaken for one caused by the restart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    const QStringList appearedBefore = appearances;
    networkManager.reset();
    // Waits until the monitor has noticed the loss. If the new mock started sooner, the restart
    // might go by without ever being seen, and the stage would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.isAvailable(); }, 10000));
    networkManager
        = std::make_unique<DBusMock>(bus.address(), DBusMock::Template {QStringLiteral("networkmanager"), nmInterface});
    ASSERT_TRUE(networkManager->isRunning());
    const qint64 returned = clock.elapsed();
    addManagerProperties();
    joinWifi(QByteArray("Home \xff"));
    // The tunnel comes back later than a link takes to settle.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Lets more than the settling time go by with the Wi-Fi back but the tunnel still
            // missing. This is the half-restored state in which a hasty reading would announce the
            // VPN as disconnected.
            return reads->inFlight == 0 && clock.elapsed() > returned + qint64(1000 * WifiMonitor::settledUpdateDelay);
        },
        15000));
    const qint64 tunnelRaised = clock.elapsed();
    // The same identifier as before the restart, so the program should take it for the tunnel it
    // already knew. The wait below asks for an evaluation no older than this moment, which has
    // therefore seen the tunnel.
    raiseTunnel();
    // The state known before it left, read once it is whole again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->inFlight == 0 && lastEvaluation >= tunnelRaised; }, 15000));
    EXPECT_TRUE(connectivity().vpnViewModel()->vpnConnected.value());
    EXPECT_TRUE(wifi.wifiConnected.value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_TRUE(monitor.isAvailable());
    // Equal lists mean nothing new was put up, not even a second notice with a known identifier.
    // They are joined into plain strings so that a failure prints readable text.
    EXPECT_EQ(appearances.join(u' ').toStdString(), appearedBefore.join(u' ').toStdString());

    // A change across the restart is announced once the returned service has stopped changing.
    networkManager.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.isAvailable(); }, 10000));
    networkManager
        = std::make_unique<DBusMock>(bus.address(), DBusMock::Template {QStringLiteral("networkmanager"), nmInterface});
    ASSERT_TRUE(networkManager->isRunning());
    addManagerProperties();
    // This time the tunnel is not raised again, so the VPN is the one thing that differs from
    // before the restart.
    joinWifi(QByteArray("Home \xff"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !connectivity().vpnViewModel()->vpnConnected.value(); }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    // mid() skips what had appeared before the first restart and leaves what came since. The rest
    // must be exactly one "disconnected" notice: a Wi-Fi notice beside it would fail the
    // comparison as well.
    EXPECT_EQ(appearances.mid(appearedBefore.size()).join(u' ').toStdString(),
        VpnNotchContent::contentID(VpnNotchContent::Kind::disconnected).toStdString());
}

TEST_F(ConnectivityNetworkManagerTest, AStormOfStateChangesIsReadOnceInFlightAndEndsOnTheLastState)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    WifiViewModel& wifi = *connectivity().wifiViewModel();
    WifiMonitor& monitor = *connectivity().monitor();
    wifi.setMonitoringRequested(true);
    wifi.reconcileMonitoringState();
    ASSERT_NE(reads, nullptr);
    // Waits for the opening reads to end, so that the count taken later starts from an idle
    // source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->started > 0 && reads->inFlight == 0; }, 10000));
    ASSERT_TRUE(monitor.isInternetAvailable());

    // One call of the mock sends the whole burst, ending disconnected, before it answers anything else.
    call(nmManager, nmMock, QStringLiteral("AddMethod"),
        {nmInterface, QStringLiteral("Storm"), QString(), QString(),
            QStringLiteral("for i in range(1000):\n"
                           "    self.UpdateProperties('org.freedesktop.NetworkManager',"
                           " {'State': dbus.UInt32(20 if i % 2 else 70)})")});
    const int before = reads->started;
    call(nmManager, nmInterface, QStringLiteral("Storm"), {});
    // Internet being reported as gone proves that the last state was read, not just some state
    // along the way. The idle check makes sure that no further read would add to the count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.isInternetAvailable() && reads->inFlight == 0; }, 30000));
    EXPECT_EQ(reads->mostInFlight, 1) << reads->started - before << " reads";
    // The read the first change started, and one for all the changes during it.
    EXPECT_LE(reads->started - before, 2);
}

TEST_F(ConnectivityNetworkManagerTest, TheVpnServicesAreListedStartedAndStopped)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    // The identifier is in capitals here. The listing is expected to give it back exactly as
    // written, so that it can be used as it stands in later calls.
    const QString wireguard = addConnection(
        QStringLiteral("wireguard"), QStringLiteral("Office"), QStringLiteral("6F1C2A90-3B7D-4E21-9C55-0A1B2C3D4E5F"));
    addConnection(QStringLiteral("vpn"), QStringLiteral("Branch\nOffice"),
        QStringLiteral("d0e1f2a3-b4c5-4d6e-8f70-a1b2c3d4e5f6"),
        {{QStringLiteral("service-type"), QStringLiteral("org.freedesktop.NetworkManager.openvpn")}});
    // A wired connection is no VPN. It is there to be left out, which is why two services are
    // expected from three connections.
    addConnection(QStringLiteral("802-3-ethernet"), QStringLiteral("Wired"),
        QStringLiteral("a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5"));
    call(nmManager, nmMock, QStringLiteral("AddActiveConnection"),
        {QStringList {}, wireguard, QStringLiteral("/"), QStringLiteral("wg"), uint(2)});

    // A separate instance of the services on the same bus connection, independent of the one the
    // container's module owns.
    NetworkManagerVpnServices services(connection);
    QObject context;
    // The optional tells an answer apart from none: an empty list that has arrived has a value,
    // while a request still open has not.
    std::optional<QList<VPNConfiguration>> listed;
    services.fetchVPNs(&context, [&listed](QList<VPNConfiguration> found) { listed = found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.has_value(); }, 10000));
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ(listed->at(0),
        (VPNConfiguration {QStringLiteral("6F1C2A90-3B7D-4E21-9C55-0A1B2C3D4E5F"), QStringLiteral("Office"), true,
            QStringLiteral("WireGuard"), std::nullopt}));
    // For plugin VPNs the shown kind takes the last part of the service type:
    // "org.freedesktop.NetworkManager.openvpn" gives "VPN (openvpn)". The line break in the name
    // is kept in this listing.
    EXPECT_EQ(listed->at(1),
        (VPNConfiguration {QStringLiteral("d0e1f2a3-b4c5-4d6e-8f70-a1b2c3d4e5f6"), QStringLiteral("Branch\nOffice"),
            false, QStringLiteral("VPN (openvpn)"), QStringLiteral("org.freedesktop.NetworkManager.openvpn")}));
    EXPECT_EQ(services.connectedAt(listed->at(0).id), std::nullopt) << "connected before the source first looked";

    bool started = false;
    // The inactive service is started and the active one stopped, so that both calls have
    // something to do. Completion is awaited before the mock's log is read.
    services.start(listed->at(1).id, &context, [&started] { started = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 10000));
    bool stopped = false;
    services.stop(listed->at(0).id, &context, [&stopped] { stopped = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped; }, 10000));
    const QDBusMessage calls = networkManager->call(nmManager, nmMock, QStringLiteral("GetCalls"));
    QStringList methods;
    // Must be const: QDBusArgument has overloads of the same name for writing and reading, and the
    // const ones read. On a non-const object, beginStructure() would try to begin writing.
    const QDBusArgument log = calls.arguments().value(0).value<QDBusArgument>();
    log.beginArray();
    while (!log.atEnd()) {
        log.beginStructure();
        qulonglong time = 0;
        QString method;
        log >> time >> method;
        QVariant arguments;
        // The arguments are of no interest but must still be read, because the entry is a stream
        // of time, method name and arguments taken in that order.
        log >> arguments;
        log.endStructure();
        methods.append(method);
    }
    log.endArray();
    EXPECT_TRUE(methods.contains(QStringLiteral("ActivateConnection"))) << methods.join(u' ').toStdString();
    EXPECT_TRUE(methods.contains(QStringLiteral("DeactivateConnection"))) << methods.join(u' ').toStdString();
}

// NetworkManager stamps a connection as it comes up: a VPN up before the program first looked counts
// from that stamp in the notch and on the VPN page; one that came up since counts from the stamp
// written after the last look, else from the look that saw it.
TEST_F(ConnectivityNetworkManagerTest, AVpnCountsFromWhenNetworkManagerStampedItsStart)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    addManagerProperties();
    // Built from whole seconds because the stamp carries no finer part. A start with milliseconds
    // would never equal the time read back.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), utcZone());
    const QDateTime twentySecondsAgo = start.addSecs(-20);
    raiseTunnel(twentySecondsAgo);

    container.notchEventCoordinator();
    VpnViewModel& vpn = *connectivity().vpnViewModel();
    vpn.setMonitoringRequested(true);
    vpn.reconcileMonitoringState();
    EXPECT_TRUE(QTest::qWaitFor([&] { return vpn.vpnConnectedAt.value() == twentySecondsAgo; }, 10000))
        << "the notch counts from " << vpn.vpnConnectedAt.value().value_or(QDateTime()).toString().toStdString();
    // The page has a model of its own, apart from the notch's view model, and is refreshed by hand
    // here. Both have to arrive at the same start.
    VpnPageViewModel& page = *connectivity().vpnHomePageModel();
    page.refresh();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.connectedAt() == twentySecondsAgo; }, 10000))
        << "the page counts from " << page.connectedAt().value_or(QDateTime()).toString().toStdString();
    // Comparing as text works because minutes and seconds are padded to two digits: "00:21" sorts
    // after "00:20". Some time may have passed since the tunnel was raised, hence "at least".
    EXPECT_GE(page.elapsedText(), QStringLiteral("00:20"));

    // One source's looks, one case a connection, each up since a look at `start` + 60 s.
    struct Case {
        const char* name;
        const char* uuid;
        // When NetworkManager says the connection came up; none leaves the key out of its
        // settings.
        std::optional<QDateTime> stamp;
        bool upAtTheFirstLook;
        // The start expected after both looks; none means that the start is not known.
        std::optional<QDateTime> countsFrom;
    };
    const QDateTime firstLook = start.addSecs(60);
    const QDateTime secondLook = start.addSecs(120);
    // Seconds from `start`, with the looks at 60 and 120. "ahead" is stamped 3600, later than the
    // look that found it up, so the stamp is not believed. "earlier" is stamped 0 but was down at
    // 60, so the stamp belongs to a previous run and 120 counts. "stamped" at 90 lies between the
    // looks and is taken as it is.
    const std::vector<Case> cases {
        {"never", "00000000-0000-4000-8000-000000000001", std::nullopt, true, std::nullopt},
        {"ahead", "00000000-0000-4000-8000-000000000002", start.addSecs(3600), true, std::nullopt},
        {"unstamped", "00000000-0000-4000-8000-000000000003", std::nullopt, false, secondLook},
        {"earlier", "00000000-0000-4000-8000-000000000004", start, false, secondLook},
        {"stamped", "00000000-0000-4000-8000-000000000005", start.addSecs(90), false, start.addSecs(90)},
    };
    QDateTime now = firstLook;
    // The clock is passed in and reads `now` by reference, so the test moves time by assigning to
    // `now` and does not have to wait a minute between looks.
    NetworkManagerVpnServices services(connection, [&now] { return now; });
    QObject context;
    // One look at the services, finished when the listing has arrived. The result itself is
    // dropped: what counts is what the services remember from it.
    const auto look = [&] {
        std::optional<QList<VPNConfiguration>> listed;
        services.fetchVPNs(&context, [&listed](QList<VPNConfiguration> found) { listed = found; });
        return QTest::qWaitFor([&] { return listed.has_value(); }, 10000);
    };
    const auto raise = [&](const Case& c) {
        const QString path = addConnection(
            QStringLiteral("wireguard"), QString::fromLatin1(c.name), QString::fromLatin1(c.uuid), {}, c.stamp);
        call(nmManager, nmMock, QStringLiteral("AddActiveConnection"),
            {QStringList {}, path, QStringLiteral("/"), QString::fromLatin1(c.name), uint(2)});
    };
    for (const Case& c : cases) {
        if (c.upAtTheFirstLook) {
            raise(c);
        }
    }
    ASSERT_TRUE(look());
    // The tunnel raised at the beginning is up at this first look as well, and its stamp of 20
    // seconds before `start` is accepted because it lies in the past.
    EXPECT_EQ(services.connectedAt(QStringLiteral("6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f")), twentySecondsAgo);
    for (const Case& c : cases) {
        if (!c.upAtTheFirstLook) {
            raise(c);
        }
    }
    // The clock moves on before the second look, so connections found up for the first time now
    // get 120 as the time they were seen.
    now = secondLook;
    ASSERT_TRUE(look());
    for (const Case& c : cases) {
        EXPECT_EQ(services.connectedAt(QString::fromLatin1(c.uuid)), c.countsFrom) << c.name;
    }
}

// The detailed connected notice counts up from when the tunnel came up: each
// second rolls the digits it changed, and between seconds it draws nothing.
TEST_F(ConnectivityNetworkManagerTest, TheConnectedNoticeRollsItsTimeEachSecondAndStandsStillBetween)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    addManagerProperties();
    // Starting 20 seconds in the past gives the notice a known time to count from, so the text is
    // expected to begin at "00:20" or a little later.
    raiseTunnel(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 20, utcZone()));
    container.notchEventCoordinator();
    VpnViewModel& vpn = *connectivity().vpnViewModel();
    vpn.setMonitoringRequested(true);
    vpn.reconcileMonitoringState();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vpn.vpnConnectedAt.value().has_value(); }, 10000));
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    // The running time is part of the detailed layout, so the switch must be on before the view is
    // made at the detailed size of 345 by 95.
    settings.isVPNDetailVisible.set(true);

    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QString error;
    const VpnNotchContent notice(VpnNotchContent::Kind::connected, vpn, settings);
    std::unique_ptr<QQuickItem> made = testing::createNotchView(engine, notice.makeView(), {345, 95}, &error);
    ASSERT_NE(made, nullptr) << error.toStdString();
    const testing::DrawnView drawn(std::move(made), {345, 95});
    ASSERT_TRUE(drawn.isShown());
    QQuickItem* time = testing::findItem(drawn.view(), QStringLiteral("vpnTime"));
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return time->property("text").toString() >= QStringLiteral("00:20"); }, 5000))
        << time->property("text").toString().toStdString();
    for (int second = 0; second < 3; ++second) {
        ASSERT_TRUE(testing::rollsThroughItsNextChange(time));
        // The text is read once a roll is over, and frames are then counted until it next changes.
        // At most one frame may fall in that pause; more would mean the notice keeps drawing while
        // no digit moves.
        const QString standing = time->property("text").toString();
        const auto changed = [&] { return time->property("text").toString() != standing; };
        EXPECT_LE(testing::stillFramesUntil(time, changed, 3000), 1)
            << "drawn while " << standing.toStdString() << " stood still";
    }
}

// The only service is chosen by itself and featured; without an application icon its information
// row is as tall as its texts and time, not the icon's 50.
TEST_F(ConnectivityNetworkManagerTest, TheVpnPageFeaturesTheOnlyServiceInARowAsTallAsItsParts)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    addManagerProperties();
    // The same identifier raiseTunnel() gives its connection. The test sets no selection itself,
    // so finding this one in the settings shows that the page chose it.
    const QString uuid = QStringLiteral("6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f");
    raiseTunnel();
    container.notchEventCoordinator();

    const std::unique_ptr<testing::DrawnView> drawn = drawnVpnPage();
    ASSERT_NE(drawn, nullptr);
    QQuickItem* page = drawn->view();
    EXPECT_EQ(container.settingsViewModel().connectivity().selectedVPNID.value(), uuid);

    const QQuickItem* info = testing::findItem(page, QStringLiteral("vpnFeaturedInfo"));
    // The parent of the name is the item that holds the texts, so its height stands for the whole
    // block and not for one line.
    const QQuickItem* texts = testing::findItem(page, QStringLiteral("vpnFeaturedName"))->parentItem();
    const QQuickItem* time = testing::findItem(page, QStringLiteral("vpnFeaturedTime"));
    // Heights are settled when the window lays out its items, some time after the page is first
    // shown, so the equality is awaited. The taller of the two parts sets the height of the row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return info->height() == std::max(texts->height(), time->height()); }, 3000))
        << info->height() << " for texts of " << texts->height() << " and a time of " << time->height();
    EXPECT_LT(info->height(), 50);
    // The running time keeps its digits of equal width.
    EXPECT_EQ(time->property("font").value<QFont>().family(), QStringLiteral("monospace"));
    EXPECT_EQ(time->property("font").value<QFont>().weight(), QFont::DemiBold);
    for (const char* name : {"vpnOpenSettings", "vpnToggle"}) {
        EXPECT_EQ(testing::findItem(page, QLatin1String(name))->property("font").value<QFont>().weight(), QFont::Medium)
            << name;
    }
}

TEST_F(ConnectivityNetworkManagerTest, TheSelectedServiceDownShowsDashesInThePlainFontAndOffersToConnect)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    addManagerProperties();
    const QString uuid = QStringLiteral("6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f");
    // The connection is stored but not activated, which makes it a known service that is down.
    addConnection(QStringLiteral("wireguard"), QStringLiteral("Office"), uuid);
    // Selected before the page is made, so that the page opens with this service featured.
    container.settingsViewModel().connectivity().selectedVPNID.set(uuid);
    container.notchEventCoordinator();

    const std::unique_ptr<testing::DrawnView> drawn = drawnVpnPage();
    ASSERT_NE(drawn, nullptr);
    QQuickItem* page = drawn->view();
    const QQuickItem* time = testing::findItem(page, QStringLiteral("vpnFeaturedTime"));
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("--:--"));
    const QFont dashes = time->property("font").value<QFont>();
    // Equal digit widths matter only while a time is running; the dashes stand still and so use
    // the ordinary font.
    EXPECT_NE(dashes.family(), QStringLiteral("monospace"));
    EXPECT_EQ(dashes.pixelSize(), 20);
    EXPECT_EQ(dashes.weight(), QFont::Medium);
    const QQuickItem* toggle = testing::findItem(page, QStringLiteral("vpnToggle"));
    EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Connect VPN"));
    EXPECT_EQ(toggle->property("font").value<QFont>().weight(), QFont::Medium);
    // One pixel of difference is allowed, since a row of odd width cannot be split into two equal
    // whole-pixel halves.
    EXPECT_NEAR(toggle->width(), testing::findItem(page, u"vpnOpenSettings"_s)->width(), 1)
        << "the two buttons share the row";
}

TEST_F(ConnectivityNetworkManagerTest, AHugeServiceNameIsCutAndAHugeIdentifierIsNoService)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    // A name is there to be read, so a million characters are cut to the maximum and the service
    // stays in the list. An identifier is what start and stop go by, and a shortened one would no
    // longer name the connection, so the second entry is left out altogether.
    addConnection(QStringLiteral("wireguard"), QString(1'000'000, u'n'),
        QStringLiteral("6F1C2A90-3B7D-4E21-9C55-0A1B2C3D4E5F"), {});
    addConnection(QStringLiteral("vpn"), QStringLiteral("Branch"), QString(100'000, u'u'),
        {{QStringLiteral("service-type"), QStringLiteral("org.freedesktop.NetworkManager.openvpn")}});
    NetworkManagerVpnServices services(connection);
    QObject context;
    std::optional<QList<VPNConfiguration>> listed;
    services.fetchVPNs(&context, [&listed](QList<VPNConfiguration> found) { listed = found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.has_value(); }, 10000));
    ASSERT_EQ(listed->size(), 1);
    EXPECT_EQ(listed->at(0).name, QString(VPNConfiguration::maximumNameCharacters, u'n'));
}

TEST_F(ConnectivityNetworkManagerTest, TheHandlerFollowsEachSwitchAndDuration)
{
    container.notchEventCoordinator();
    // The handler is called directly with events, without monitoring. This test is about what the
    // handler makes of an event and the settings, not about how the event comes about.
    NotchConnectivityEventsHandler& handler = *connectivity().handler();
    NotchViewModel& notch = container.notchViewModel();
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    // The identifier of the notice on screen, or an empty string when there is none, so that the
    // waits below can compare without checking for null.
    auto temporary = [&notch] {
        const NotchContentPointer& content = notch.notchModel().temporaryNotificationContent;
        return content ? content->id() : QString();
    };
    auto live = [&notch] {
        const NotchContentPointer& content = notch.notchModel().liveActivityContent;
        return content ? content->id() : QString();
    };

    // The scale multiplies the durations in the settings. The Wi-Fi notice is set to 3 seconds by
    // default here, and 3 x 1.5 gives the 4.5 expected below.
    defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 1.5);
    handler.handleWifi(WifiEvent::wifiConnected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary() == WifiConnectedNotchContent::contentID(); }, 5000));
    EXPECT_EQ(notch.engine().currentTemporaryNotificationDuration(), 4.5);

    // The no-internet notice stays until its own button closes it.
    handler.handleWifi(WifiEvent::noInternetConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary() == NoInternetConnectionContent::contentID(); }, 5000));
    // Infinity means that no timer removes the notice; the scale of 1.5 leaves it as it is.
    EXPECT_EQ(notch.engine().currentTemporaryNotificationDuration(), std::numeric_limits<double>::infinity());
    const auto* notice
        = dynamic_cast<const NoInternetConnectionContent*>(notch.notchModel().temporaryNotificationContent.get());
    ASSERT_NE(notice, nullptr);
    notice->actions().dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary().isEmpty(); }, 5000));
    // Its button hides whatever notice is on screen by then.
    handler.handleWifi(WifiEvent::noInternetConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary() == NoInternetConnectionContent::contentID(); }, 5000));
    // Keeps the notice alive after another has taken its place, so that its button can still be
    // pressed then.
    const NotchContentPointer replaced = notch.notchModel().temporaryNotificationContent;
    settings.wifiTemporaryActivityDuration.set(8);
    handler.handleWifi(WifiEvent::wifiConnected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary() == WifiConnectedNotchContent::contentID(); }, 5000));
    dynamic_cast<const NoInternetConnectionContent&>(*replaced).actions().dismiss();
    // The wait of 3 seconds is well below the 8 x 1.5 = 12 seconds the Wi-Fi notice would stay, so
    // it cannot pass merely because the notice ran out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return temporary().isEmpty(); }, 3000)) << "the 12 s Wi-Fi notice is hidden";

    // Switched off: nothing; the hotspot's hide is sent whatever its switch.
    settings.isHotspotLiveActivityEnabled.set(false);
    handler.handleWifi(WifiEvent::hotspotActive);
    // The disconnected VPN notice has a switch of its own, separate from the connected one, which
    // is still shown at the end of this test.
    settings.isVpnDisconnectedTemporaryActivityEnabled.set(false);
    handler.handleVpn(VpnEvent::vpnDisconnected);
    // The handler sends what it shows at once: anything sent would be in the notch's queue.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notch.engine().queuedCommands().empty() && !notch.engine().isProcessingQueue(); }));
    EXPECT_TRUE(live().isEmpty());
    EXPECT_TRUE(temporary().isEmpty());
    settings.isHotspotLiveActivityEnabled.set(true);
    handler.handleWifi(WifiEvent::hotspotActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live() == HotspotActiveContent::contentID(); }, 5000));
    // Turning the switch off must also take down an activity already on screen, not just hold back
    // later ones. No event is sent between this line and the check.
    settings.isHotspotLiveActivityEnabled.set(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live().isEmpty(); }, 5000)) << "switching it off hides it";
    settings.isHotspotLiveActivityEnabled.set(true);
    handler.handleWifi(WifiEvent::hotspotActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live() == HotspotActiveContent::contentID(); }, 5000));
    handler.handleWifi(WifiEvent::hotspotHide);
    ASSERT_TRUE(QTest::qWaitFor([&] { return live().isEmpty(); }, 5000));

    settings.vpnTemporaryActivityDuration.set(2);
    handler.handleVpn(VpnEvent::vpnConnected);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return temporary() == VpnNotchContent::contentID(VpnNotchContent::Kind::connected); }, 5000));
    // 2 seconds from the settings times the scale of 1.5 set at the beginning.
    EXPECT_EQ(notch.engine().currentTemporaryNotificationDuration(), 3.0);
}

// The VPN notices as the notch lays them out, in the notch and in the pill,
// following the detail switch at each layout while they stay on screen.
TEST_F(ConnectivityNetworkManagerTest, TheVpnNoticesTakeTheirSizesFromTheDetailSwitch)
{
    container.notchEventCoordinator();
    NotchConnectivityEventsHandler& handler = *connectivity().handler();
    NotchViewModel& notch = container.notchViewModel();
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    using Kind = VpnNotchContent::Kind;
    struct Case {
        Kind kind;
        bool detailed;
        bool pill;
        QSizeF size;
        // In the notch form only.
        std::optional<NotchCornerRadii> radii;
    };
    // The width and height passed to the notch's geometry. The expected sizes add to this width,
    // and the compact ones keep the height.
    constexpr double base = 190;
    constexpr double height = 36; // corners of 12 below, 8 above
    // Compact and connected in the notch gives 190 + 115 = 305 by 36; the detailed form gives 345
    // by 95. In the pill, detailed gives 410 by 85. The two kinds differ only in the compact
    // notch, where "disconnected" is 20 wider.
    const Case cases[] {
        {Kind::connected, false, false, {base + 115, height}, NotchCornerRadii {8, 12}},
        {Kind::connected, true, false, {base + 155, 95}, NotchCornerRadii {20, 38}},
        {Kind::connected, false, true, {base + 60, height}, std::nullopt},
        {Kind::connected, true, true, {base + 220, 85}, std::nullopt},
        {Kind::disconnected, false, false, {base + 135, height}, NotchCornerRadii {8, 12}},
        {Kind::disconnected, true, false, {base + 155, 95}, NotchCornerRadii {20, 38}},
        {Kind::disconnected, false, true, {base + 60, height}, std::nullopt},
        {Kind::disconnected, true, true, {base + 220, 85}, std::nullopt},
    };
    for (const Kind kind : {Kind::connected, Kind::disconnected}) {
        // Both rounds start from the compact form, since the first round leaves the switch on
        // after its last case.
        settings.isVPNDetailVisible.set(false);
        handler.handleVpn(kind == Kind::connected ? VpnEvent::vpnConnected : VpnEvent::vpnDisconnected);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return notch.displayedContentID() == VpnNotchContent::contentID(kind)
                    && !notch.engine().isProcessingQueue();
            },
            5000));
        // Held for the whole round and compared by pointer later, which shows that a change of the
        // switch resizes the notice on screen and does not replace it.
        const NotchContentPointer notice = notch.notchModel().temporaryNotificationContent;
        ASSERT_TRUE(notice);
        EXPECT_FALSE(notice->isExpandable());
        EXPECT_FALSE(notice->expandsOnTap());
        EXPECT_TRUE(notice->isSwipeDismissable());
        EXPECT_TRUE(notice->isRestorable());
        EXPECT_FALSE(notice->windowLink());
        EXPECT_EQ(notice->priority(), 0);
        for (const Case& test : cases) {
            if (test.kind != kind) {
                continue;
            }
            SCOPED_TRACE(::testing::Message()
                << VpnNotchContent::contentID(kind).toStdString() << (test.detailed ? " detailed" : " compact")
                << (test.pill ? " pill" : " notch"));
            // Geometry first, then the switch: the sizes checked below must follow from the switch
            // alone, without another event being sent to the handler.
            notch.engine().updateGeometry(base, height, 1, test.pill);
            settings.isVPNDetailVisible.set(test.detailed);
            EXPECT_EQ(notch.notchModel().temporaryNotificationContent, notice) << "the same notice, not a new one";
            EXPECT_EQ(notch.displayedSize(), test.size);
            if (test.radii) {
                EXPECT_EQ(notch.displayedCornerRadius(), *test.radii);
            }
        }
        // Goes back to the notch form, because the last case of the round leaves the pill on and
        // the next notice is to appear in the notch.
        notch.engine().updateGeometry(base, height, 1, false);
    }
}

// The no-internet notice's buttons, pressed in its window: "OK" closes it,
// "Settings" opens the network settings and then closes it, each once.
TEST_F(ConnectivityNetworkManagerTest, TheNoInternetButtonsDoTheirActionsWhenPressed)
{
    struct Case {
        const char* button;
        const char* label;
        QStringList actions;
    };
    const Case cases[] {
        {"noInternetOK", "OK", {u"dismiss"_s}},
        {"noInternetSettings", "Settings", {u"open settings"_s, u"dismiss"_s}},
    };
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        QStringList actions;
        // Both actions write to the same list, so the test sees their order as well as their
        // number. "Settings" has to give "open settings" before "dismiss".
        const NoInternetConnectionContent notice(
            [&actions] { actions << u"dismiss"_s; }, [&actions] { actions << u"open settings"_s; });
        const QSize size = notice.size(190, 38).toSize();
        QString error;
        std::unique_ptr<QQuickItem> made = testing::createNotchView(engine, notice.makeView(), size, &error);
        ASSERT_NE(made, nullptr) << error.toStdString();
        testing::DrawnView drawn(std::move(made), size);
        ASSERT_TRUE(drawn.isShown());
        QQuickItem* button = testing::findItem(drawn.view(), QLatin1String(test.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("text").toString(), QLatin1String(test.label));
        const QFont font = button->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), 14);
        EXPECT_EQ(font.weight(), QFont::Medium);
        EXPECT_NEAR(testing::findItem(drawn.view(), u"noInternetOK"_s)->width(),
            testing::findItem(drawn.view(), u"noInternetSettings"_s)->width(), 1)
            << "the two buttons share the row";
        // The mouse click needs window coordinates, so the middle of the button is mapped from its
        // own coordinates to the scene.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(button->window(), Qt::LeftButton, {}, centre);
        EXPECT_TRUE(QTest::qWaitFor([&] { return actions.size() >= test.actions.size(); }, 2000));
        // The wait ends as soon as enough actions have come. One more pass of the event loop gives
        // a surplus one the chance to arrive, and the comparison then fails.
        QCoreApplication::processEvents();
        EXPECT_EQ(actions, test.actions);
    }
}

TEST_F(ConnectivityNetworkManagerTest, EveryNoticeViewAndBothPagesLoadWithoutAWarning)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    container.notchEventCoordinator();
    ConnectivitySettingsStore& settings = container.settingsViewModel().connectivity();
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    // Collects warnings of the engine for the whole test, including those from bindings evaluated
    // after a component has loaded. They are checked once at the end.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    // Makes the view from its description and hands over the item. The model is added to the
    // initial properties, so it is there while the bindings are first evaluated and is not found
    // missing.
    auto load = [&engine](const NotchViewDescription& view) {
        QQmlComponent component(&engine, view.component);
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return item;
    };
    WifiViewModel& wifi = *connectivity().wifiViewModel();
    VpnViewModel& vpn = *connectivity().vpnViewModel();
    for (const bool detailed : {false, true}) {
        settings.isVPNDetailVisible.set(detailed);
        // The notice is a temporary that lives to the end of the statement. The item made from it
        // is created later and so destroyed earlier, and never outlives its content.
        load(VpnNotchContent(VpnNotchContent::Kind::connected, vpn, settings).makeView());
        load(VpnNotchContent(VpnNotchContent::Kind::disconnected, vpn, settings).makeView());
    }
    for (const HotspotAppearanceStyle style :
        {HotspotAppearanceStyle::minimal, HotspotAppearanceStyle::detailed, HotspotAppearanceStyle::battery}) {
        settings.hotspotAppearanceStyle.set(style);
        load(HotspotActiveContent(wifi, settings, container.settingsViewModel().application()).makeView());
    }
    load(WifiConnectedNotchContent(wifi).makeView());
    int dismissed = 0;
    int opened = 0;
    const NoInternetConnectionContent noInternet([&dismissed] { ++dismissed; }, [&opened] { ++opened; });
    const auto notice = load(noInternet.makeView());
    // "Settings" opens the network settings, then closes the notice.
    QMetaObject::invokeMethod(&noInternet.actions(), "openNetworkSettings");
    QMetaObject::invokeMethod(&noInternet.actions(), "dismiss");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dismissed, 1);

    const std::optional<FeatureHomePage> home = connectivity().homePage();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->page, QStringLiteral("vpn"));
    load(home->view());
    for (const SettingsSection section : {SettingsSection::wifi, SettingsSection::vpn}) {
        const testing::WindowRoutedSettingsPage page(container, section);
        QQmlComponent component(&engine, page.content.url);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QObject> item(component.createWithInitialProperties(page.content.properties));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    }
    // The message reads front() only when the check fails, as the streamed part is evaluated in
    // that case alone. An empty list is therefore never asked for its first entry.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(ConnectivityNetworkManagerTest, OfflineTheSupportAndAboutLinksShowTheNoInternetNoticeInsteadOfTheBrowser)
{
    ASSERT_TRUE(networkManager->isRunning()) << "python3-dbusmock's networkmanager template did not start";
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    joinWifiUnderTheNotch(QByteArray("Home"));
    WifiViewModel& wifi = *connectivity().wifiViewModel();
    wifi.setMonitoringRequested(true);
    wifi.reconcileMonitoringState();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wifi.wifiConnected.value() && reads->inFlight == 0; }, 10000));
    RecordingBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // Declared after `browser`, so it runs first when the test ends, even after a failed ASSERT.
    // The handler is gone before the object it points to.
    const auto handlerGone = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    const NotchEngine& engine = container.notchViewModel().engine();
    // The notch has nothing left to show or hide. Checks that something did not appear mean little
    // before this holds.
    const auto settled = [&engine] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); };

    struct Case {
        SettingsSubPage page;
        const char* link;
    };
    for (const Case entry : {Case {SettingsSubPage::support, "settings.support.link"},
             Case {SettingsSubPage::about, "settings.about.website"}}) {
        SCOPED_TRACE(entry.link);
        NotchSettingsModel notchSettings(
            container.settingsViewModel().application(), container.notchScreens(), container.screenProvider());
        const SettingsPageContent content
            = SettingsPageRouting(container.features().settingsPages(), {&notchSettings, nullptr})
                  .subPage(entry.page, QString());
        QQuickView view;
        QmlModuleImports::addTo(*view.engine());
        // The properties must be set before setSource(), which creates the root object and applies
        // them as it does so.
        view.setInitialProperties(content.properties);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(600, 700);
        view.setSource(content.url);
        ASSERT_EQ(view.status(), QQuickView::Ready);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto* link = view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(entry.link));
        ASSERT_NE(link, nullptr);
        const auto press = [&] {
            QTest::mouseClick(
                &view, Qt::LeftButton, {}, link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
        };

        // Online the browser opens the page and the notch stays as it was.
        update(nmManager, nmInterface, {{QStringLiteral("State"), uint(70)}});
        // Waits until the view model itself reports internet, since the link asks the program and
        // not the bus. In the second round this also undoes the offline state the first one left.
        ASSERT_TRUE(QTest::qWaitFor([&] { return wifi.isInternetAvailable.value() && reads->inFlight == 0; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(settled));
        // Forgets what has shown so far, so that the check after the click speaks only of what the
        // click caused.
        shown.clear();
        press();
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_EQ(browser.opened.front().scheme(), QStringLiteral("https"));
        ASSERT_TRUE(QTest::qWaitFor(settled));
        EXPECT_FALSE(shown.contains(NoInternetConnectionContent::contentID()));

        // NetworkManager reports the link up but no connectivity: the notice shows, no browser opens.
        update(nmManager, nmInterface, {{QStringLiteral("State"), uint(20)}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wifi.isInternetAvailable.value() && reads->inFlight == 0; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(settled));
        // Losing the connection may itself put up the no-internet notice. It is hidden and the
        // record emptied, so that the notice awaited below can only come from pressing the link.
        container.notchViewModel().engine().hideTemporaryNotification();
        ASSERT_TRUE(QTest::qWaitFor(settled));
        shown.clear();
        press();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.contains(NoInternetConnectionContent::contentID()); }, 5000));
        // Still 1, the opening made while online: the press while offline has added none. The list
        // is then emptied for the next page.
        EXPECT_EQ(browser.opened.size(), 1);
        browser.opened.clear();
        container.notchViewModel().engine().hideTemporaryNotification();
    }
}

} // namespace
} // namespace larkspire

#include "ConnectivityNetworkManagerTest.moc"
