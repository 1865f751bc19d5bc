/*
 * Assembles the connectivity features and connects them to the settings window, the home page and
 * the notch. The construction steps build the platform parts, then the shared monitor and its
 * lease, then the Wi-Fi and VPN view models on top of them. The notch wiring creates one handler,
 * routes the Bluetooth, Wi-Fi and VPN events to it and watches the hotspot settings. Later steps
 * dereference what earlier ones stored in members, so the order of steps and phases matters.
 */
#include "ConnectivityFeatureModule.h"

#include "ConnectivityNotchContents.h"
#include "HotspotBatteryMonitor.h"
#include "NotchConnectivityEventsHandler.h"
#include "SharedConnectivityMonitorLease.h"
#include "VpnPageViewModel.h"
#include "VpnViewModel.h"
#include "WifiMonitor.h"
#include "WifiViewModel.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/InactiveInstalledApplications.h"
#include "Platform/InactiveNetworkConnectivitySource.h"
#include "Platform/InactiveNetworkSettingsLauncher.h"
#include "Platform/InactiveVpnServices.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

ConnectivityFeatureModule::ConnectivityFeatureModule(
    std::function<ConnectivityPlatform(bool isRunningUITests)> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

ConnectivityFeatureModule::~ConnectivityFeatureModule() = default;

QList<FeatureSettingsPage> ConnectivityFeatureModule::settingsSubPages() const
{
    // Looks up settings_ when the page asks for its properties, not when it is described, so the
    // pages can be listed before construction; until then the store is a null object.
    auto store = [this] { return QVariant::fromValue<QObject*>(settings_ ? &settings_->connectivity() : nullptr); };
    return {
        FeatureSettingsPage {
            .titleKey = QStringLiteral("settings.section.wifi.title"),
            .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/WifiSettingsView.qml")),
            .resetGroup = SettingsViewModel::ResetGroup::wifi,
            .properties = [store] { return QVariantMap {{QStringLiteral("settings"), store()}}; },
            .place = QString(),
            .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
        },
        FeatureSettingsPage {
            .titleKey = QStringLiteral("settings.section.vpn.title"),
            .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/VpnSettingsView.qml")),
            .resetGroup = SettingsViewModel::ResetGroup::vpn,
            .properties =
                [this, store] {
                    // Read on demand for the same reason: the model exists only after the
                    // vpnViewModel step.
                    return QVariantMap {{QStringLiteral("settings"), store()},
                        {QStringLiteral("model"), QVariant::fromValue<QObject*>(vpnSettingsPageModel_.get())}};
                },
            .place = QString(),
            .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
        },
    };
}

std::optional<FeatureHomePage> ConnectivityFeatureModule::homePage() const
{
    // The view is described when the function runs, so the model, the store and the notch are read
    // at that moment. Each is null until its own step has run, and notch_ is set last, by the
    // notch wiring.
    return FeatureHomePage {
        QStringLiteral("vpn"), [this] {
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/VpnPageNotchView.qml")),
                vpnHomePageModel_.get(),
                {{QStringLiteral("settings"),
                     QVariant::fromValue<QObject*>(settings_ ? &settings_->connectivity() : nullptr)},
                    {QStringLiteral("notch"), QVariant::fromValue<QObject*>(notch_)}}};
        }};
}

void ConnectivityFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // Has to run before the two steps below, which dereference the monitor, the battery monitor,
    // the platform parts and settings_, and capture the lease's address.
    construction.add(QStringLiteral("connectivityMonitorLease"),
        [this](FeatureEnvironment& environment) { buildMonitor(environment); });
    construction.add(QStringLiteral("wifiViewModel"), [this](FeatureEnvironment& environment) {
        // The callback passes the view model's wish for Wi-Fi monitoring to the lease, and the VPN
        // model does the same with its own flag, so both share one monitor. It holds a plain
        // pointer, so the lease must still exist whenever the callback runs.
        wifiViewModel_ = std::make_unique<WifiViewModel>(*monitor_, environment.scheduler, *hotspotBatteryMonitor_,
            [lease = lease_.get()](bool wanted) { lease->setWiFiRequested(wanted); });
        if (environment.isRunningUITests) {
            wifiViewModel_->setMonitoringRequested(false);
        }
        // Publishes a non-owning pointer for other features; this module keeps the ownership.
        environment.services.wifi = wifiViewModel_.get();
    });
    construction.add(QStringLiteral("vpnViewModel"), [this](FeatureEnvironment& environment) {
        vpnViewModel_ = std::make_unique<VpnViewModel>(*monitor_, *platform_.vpn, *platform_.applications,
            environment.scheduler, [lease = lease_.get()](bool wanted) { lease->setVPNRequested(wanted); });
        if (environment.isRunningUITests) {
            vpnViewModel_->setMonitoringRequested(false);
        }
        environment.services.vpn = vpnViewModel_.get();
        ConnectivitySettingsStore& store = settings_->connectivity();
        // The home page and the settings page each get their own model over the same VPN services
        // and store, so page state in one does not touch the other. Only the home page's model is
        // given the action that opens the VPN settings.
        vpnHomePageModel_
            = std::make_unique<VpnPageViewModel>(*platform_.vpn, store, *platform_.applications, environment.scheduler);
        vpnHomePageModel_->setOpenSettings(platform_.openVpnSettings);
        vpnSettingsPageModel_
            = std::make_unique<VpnPageViewModel>(*platform_.vpn, store, *platform_.applications, environment.scheduler);
    });
}

// Fills the platform parts, then builds the battery monitor, the connectivity monitor and the
// lease in that order, since each of the last two takes a reference to what was built before it.
void ConnectivityFeatureModule::buildMonitor(FeatureEnvironment& environment)
{
    settings_ = environment.settings;
    bluetoothNotice_ = &environment.services.bluetoothNotice;
    // The connectivity monitor is built under UI tests too (on the source the
    // factory gives for them); only its monitoring stays off there.
    if (makePlatform_) {
        platform_ = makePlatform_(environment.isRunningUITests);
    }
    if (!platform_.network) {
        platform_.network = std::make_unique<InactiveNetworkConnectivitySource>();
    }
    if (!platform_.vpn) {
        platform_.vpn = std::make_unique<InactiveVpnServices>();
    }
    if (!platform_.networkSettings) {
        platform_.networkSettings = std::make_unique<InactiveNetworkSettingsLauncher>();
    }
    if (!platform_.applications) {
        platform_.applications = std::make_unique<InactiveInstalledApplications>();
    }
    // The hotspot session has no inactive replacement, so the pointer passed here may be null.
    hotspotBatteryMonitor_ = std::make_unique<HotspotBatteryMonitor>(platform_.hotspotSession.get());
    monitor_ = std::make_unique<WifiMonitor>(*platform_.network, environment.scheduler, *hotspotBatteryMonitor_);
    lease_ = std::make_unique<SharedConnectivityMonitorLease>(*monitor_);
}

void ConnectivityFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    // This phase has to come before the routes and the settings observations: the routes capture
    // handler_.get() when they are wired, and a handler created later would leave them with a null
    // pointer.
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("connectivity"),
        [this](NotchEventCoordinator& coordinator) {
            notch_ = &coordinator.notchViewModel();
            handler_ = std::make_unique<NotchConnectivityEventsHandler>(*notch_, *settings_, *bluetoothNotice_,
                NotchConnectivityEventsHandler::Connectivity {
                    *wifiViewModel_, *vpnViewModel_, *platform_.networkSettings});
            // Lets the coordinator ask for the current reachability and show the no-internet
            // notice by calling the handler directly, without going through the Wi-Fi event route
            // below.
            coordinator.setInternetReachability({
                .isReachable = [wifi = wifiViewModel_.get()] { return wifi->isInternetAvailable.value(); },
                .showNoInternetNotice
                = [handler = handler_.get()] { handler->handleWifi(WifiEvent::noInternetConnection); },
            });
        });
    wiring.add(
        NotchFeatureWiring::Phase::routes, QStringLiteral("bluetooth"), [this](NotchEventCoordinator& coordinator) {
            // The Bluetooth event source comes through the environment's services and may be
            // absent; then no route is made. The pointer is checked when the routes are wired, so
            // a source set afterwards is not picked up.
            if (bluetoothNotice_->event != nullptr) {
                coordinator.routeGated(*bluetoothNotice_->event,
                    [handler = handler_.get()](BluetoothEvent event) { handler->handleBluetooth(event); });
            }
        });
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("wifi"), [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(
            wifiViewModel_->wifiEvent, [handler = handler_.get()](WifiEvent event) { handler->handleWifi(event); });
    });
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("vpn"), [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(
            vpnViewModel_->vpnEvent, [handler = handler_.get()](VpnEvent event) { handler->handleVpn(event); });
    });
    wiring.add(NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("connectivity"),
        [this](NotchEventCoordinator& coordinator) { observeHotspotSettings(coordinator.notchViewModel()); });
}

void ConnectivityFeatureModule::observeHotspotSettings(NotchViewModel& notch)
{
    ConnectivitySettingsStore& store = settings_->connectivity();
    // Dropping the first value keeps the subscriptions from acting on the settings as they stand
    // at wiring time; only real changes show or hide the activity.
    constexpr SubscribeOptions changes {.dropFirst = true, .dropDuplicates = true};
    // Both settings share this reaction, which reads the current values instead of the delivered
    // one. Switching the activity off hides it; switching it on, or changing the style while it is
    // on, sends new content, but only while a hotspot is active. A style change while it is off
    // just sends the hide command again. The notch and the store are captured by reference and
    // must outlive the subscriptions.
    auto showAgain = [this, &notch, &store] {
        if (!store.isHotspotLiveActivityEnabled.value()) {
            notch.send(NotchState::hideLiveActivity(HotspotActiveContent::contentID()));
        } else if (wifiViewModel_->hotspotActive.value()) {
            notch.send(NotchState::showLiveActivity(
                std::make_shared<HotspotActiveContent>(*wifiViewModel_, store, settings_->application())));
        }
    };
    subscriptions_.add(
        store.isHotspotLiveActivityEnabled.subscribe(&notch, [showAgain](bool) { showAgain(); }, changes));
    subscriptions_.add(
        store.hotspotAppearanceStyle.subscribe(&notch, [showAgain](HotspotAppearanceStyle) { showAgain(); }, changes));
}

} // namespace larkspire
