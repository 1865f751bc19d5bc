#pragma once

// Opens the desktop's network settings.
//
// Implementations: DesktopNetworkSettingsLauncher (Linux: GNOME's network
// panel, else the NetworkManager connection editor) and
// InactiveNetworkSettingsLauncher (nothing opens).

namespace larkspire {

class NetworkSettingsLauncher {
public:
    virtual ~NetworkSettingsLauncher() = default;
    // False when no settings program could be started.
    virtual bool open() = 0;

protected:
    NetworkSettingsLauncher() = default;
    NetworkSettingsLauncher(const NetworkSettingsLauncher&) = default;
    NetworkSettingsLauncher& operator=(const NetworkSettingsLauncher&) = default;
};

} // namespace larkspire
