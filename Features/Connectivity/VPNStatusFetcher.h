#pragma once

// Readers of the text of the other platform's network-configuration tool
// ("scutil --nc list" and "scutil --nc status <id>"). Linux lists its VPN
// services through NetworkManager instead (VpnServices); these readers serve
// that tool's output where it is given, and are pure.

#include "Platform/VpnServices.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

class VPNStatusFetcher {
public:
    // One record per line that holds a UUID, in line order.
    static QList<VPNConfiguration> parseVPNList(const QString& text);
    // The first "LastStatusChangeTime :" line's "MM/dd/yyyy HH:mm:ss", local time.
    static std::optional<QDateTime> parseLastStatusChangeTime(const QString& text);
};

} // namespace larkspire
