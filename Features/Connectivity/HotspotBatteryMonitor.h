#pragma once

// The battery level of the device whose personal hotspot the computer has
// joined, from the system's remote-hotspot session. The connectivity monitor
// starts browsing when it detects a hotspot and stops it when the hotspot is
// left or monitoring stops. Without a session (Linux has none) nothing is
// ever browsed and no level is published. The level is published on the
// main thread only; the browsing flag may be read from the session's thread.

#include "Foundation/Published.h"
#include "Platform/RemoteHotspotSession.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

namespace larkspire {

class HotspotBatteryMonitor final : public QObject {
    Q_OBJECT
public:
    // `session` may be null: no session.
    explicit HotspotBatteryMonitor(RemoteHotspotSession* session, QObject* parent = nullptr);
    ~HotspotBatteryMonitor() override;

    bool hasSession() const { return session_ != nullptr; }
    bool isBrowsing() const { return isBrowsing_.load(); }
    // Starts or stops browsing unless it already is in that state.
    void setBrowsing(bool browsing);
    // Drops the level on a later turn of the main loop; the callback is not called.
    void resetBatteryLevel();

    Published<std::optional<int>> currentBatteryLevel {std::nullopt};
    std::function<void(int)> onBatteryLevelChange;

    // The first device's level of 1 or more; none when no device gives one.
    static std::optional<int> firstUsableLevel(const QList<std::optional<int>>& devices);

private:
    void receiveDevices(const QList<std::optional<int>>& devices);

    RemoteHotspotSession* session_;
    std::atomic<bool> isBrowsing_ {false};
};

} // namespace larkspire
