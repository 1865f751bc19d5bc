/*
 * Maps each event to at most one command for the notch view model. A notice is shown only if what
 * it is built from is present and its own switch is on. Switches and durations are read when the
 * event arrives, so a change counts from the next event on. Nothing here records what is on
 * screen.
 */
#include "NotchConnectivityEventsHandler.h"

#include "ConnectivityNotchContents.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Platform/NetworkSettingsLauncher.h"

#include <QPointer>

#include <limits>

namespace larkspire {

// The view models, and the models and launcher named in the connectivity part, are kept by
// reference and must outlive the handler.
NotchConnectivityEventsHandler::NotchConnectivityEventsHandler(NotchViewModel& notchViewModel,
    SettingsViewModel& settingsViewModel, BluetoothConnectionNotice bluetooth, std::optional<Connectivity> connectivity)
    : notchViewModel_(notchViewModel),
      settingsViewModel_(settingsViewModel),
      bluetooth_(std::move(bluetooth)),
      connectivity_(connectivity)
{
}

double NotchConnectivityEventsHandler::scaledDuration(qint64 seconds) const
{
    // The product keeps its fraction: 5 seconds at a scale of 1.5 last 7.5.
    return settingsViewModel_.temporaryActivityDurationScale() * double(seconds);
}

// The event's value is not looked at: each call asks the maker for new content.
void NotchConnectivityEventsHandler::handleBluetooth(BluetoothEvent)
{
    ConnectivitySettingsStore& connectivity = settingsViewModel_.connectivity();
    // The maker is tested because calling an empty std::function throws.
    if (!bluetooth_.makeContent || !connectivity.isBluetoothTemporaryActivityEnabled.value()) {
        return;
    }
    notchViewModel_.send(NotchState::showTemporaryNotification(
        bluetooth_.makeContent(), scaledDuration(connectivity.bluetoothTemporaryActivityDuration.value())));
}

void NotchConnectivityEventsHandler::handleWifi(WifiEvent event)
{
    if (!connectivity_) {
        return;
    }
    ConnectivitySettingsStore& settings = settingsViewModel_.connectivity();
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when an event is added.
    switch (event) {
    case WifiEvent::wifiConnected:
        if (settings.isWifiTemporaryActivityEnabled.value()) {
            notchViewModel_.send(
                NotchState::showTemporaryNotification(std::make_shared<WifiConnectedNotchContent>(connectivity_->wifi),
                    scaledDuration(settings.wifiTemporaryActivityDuration.value())));
        }
        return;
    case WifiEvent::hotspotActive:
        if (settings.isHotspotLiveActivityEnabled.value()) {
            notchViewModel_.send(NotchState::showLiveActivity(std::make_shared<HotspotActiveContent>(
                connectivity_->wifi, settings, settingsViewModel_.application())));
        }
        return;
    case WifiEvent::hotspotHide:
        // The switch may have been turned off while the activity was showing, and the activity
        // must still go.
        notchViewModel_.send(NotchState::hideLiveActivity(HotspotActiveContent::contentID()));
        return;
    case WifiEvent::noInternetConnection:
        if (settings.isNoInternetTemporaryActivityEnabled.value()) {
            // Dismissing hides whatever notice is on screen by then.
            auto dismiss = [notch = QPointer(&notchViewModel_)] {
                // The notice can outlive the notch view model, in which case the QPointer is null
                // and dismissing does nothing.
                if (notch) {
                    notch->engine().hideTemporaryNotification();
                }
            };
            // Captures the address of the launcher itself and nothing of this handler, so the
            // action works after the handler is gone but not after the launcher is.
            auto openSettings = [launcher = &connectivity_->networkSettings] { launcher->open(); };
            // Infinity is passed unscaled, since multiplying it by a scale of 0 would give NaN.
            notchViewModel_.send(NotchState::showTemporaryNotification(
                std::make_shared<NoInternetConnectionContent>(dismiss, openSettings),
                std::numeric_limits<double>::infinity()));
        }
        return;
    }
}

void NotchConnectivityEventsHandler::handleVpn(VpnEvent event)
{
    if (!connectivity_) {
        return;
    }
    ConnectivitySettingsStore& settings = settingsViewModel_.connectivity();
    // Whatever is not vpnConnected is treated as a disconnection, so a third enumerator would need
    // its own branch here.
    const bool isConnected = event == VpnEvent::vpnConnected;
    const bool isEnabled = isConnected ? settings.isVpnTemporaryActivityEnabled.value()
                                       : settings.isVpnDisconnectedTemporaryActivityEnabled.value();
    if (!isEnabled) {
        return;
    }
    const qint64 duration = isConnected ? settings.vpnTemporaryActivityDuration.value()
                                        : settings.vpnDisconnectedTemporaryActivityDuration.value();
    // The kind follows the event and not the view model, whose state may have moved on by then.
    auto content = std::make_shared<VpnNotchContent>(
        isConnected ? VpnNotchContent::Kind::connected : VpnNotchContent::Kind::disconnected, connectivity_->vpn,
        settings);
    notchViewModel_.send(NotchState::showTemporaryNotification(std::move(content), scaledDuration(duration)));
}

} // namespace larkspire
