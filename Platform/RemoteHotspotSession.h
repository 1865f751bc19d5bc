#pragma once

// The system's session that browses the user's nearby personal-hotspot
// devices and reports their battery life. Linux has none: there the
// connectivity feature holds no session and shows no hotspot battery level.

#include <QList>

#include <functional>
#include <optional>

namespace larkspire {

class RemoteHotspotSession {
public:
    virtual ~RemoteHotspotSession() = default;

    virtual void startBrowsing() = 0;
    virtual void stopBrowsing() = 0;
    // Each found device's battery life (none where a device gives no number),
    // on a thread of the session's choosing.
    virtual void setDevicesHandler(std::function<void(const QList<std::optional<int>>&)> handler) = 0;

protected:
    RemoteHotspotSession() = default;
    RemoteHotspotSession(const RemoteHotspotSession&) = default;
    RemoteHotspotSession& operator=(const RemoteHotspotSession&) = default;
};

} // namespace larkspire
