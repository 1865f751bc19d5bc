#pragma once

// How long a connection has lasted, as the VPN views show it.

#include <QString>

namespace larkspire {

// Minutes and seconds, "%02d:%02d", the minutes never carried into hours
// (an hour is "60:00"). A negative or non-finite duration (a clock set back)
// shows "00:00".
QString formattedDuration(double seconds);

} // namespace larkspire
