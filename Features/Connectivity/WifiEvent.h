#pragma once

namespace larkspire {

// The Wi-Fi view model's announcements, in the order they are made when several come together.
enum class WifiEvent { wifiConnected, hotspotActive, hotspotHide, noInternetConnection };

} // namespace larkspire
