#pragma once

// A source of now-playing snapshots as the now-playing view model drives it:
// the callback receives every change (none: nothing plays) on the main
// thread; commands go to the playing application and show only in later
// snapshots. Main thread only.

#include "NowPlayingCommand.h"
#include "NowPlayingSnapshot.h"

#include <functional>
#include <optional>

namespace larkspire {

class NowPlayingSnapshotSource {
public:
    using SnapshotHandler = std::function<void(const std::optional<NowPlayingSnapshot>&)>;

    virtual ~NowPlayingSnapshotSource() = default;
    virtual void setOnSnapshotChange(SnapshotHandler handler) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    virtual void send(const NowPlayingCommand& command) = 0;

protected:
    NowPlayingSnapshotSource() = default;
    NowPlayingSnapshotSource(const NowPlayingSnapshotSource&) = default;
    NowPlayingSnapshotSource& operator=(const NowPlayingSnapshotSource&) = default;
};

// A source that can read the playing application's own state more often
// while a detailed player view is shown.
class NowPlayingDetailPollingConfigurable {
public:
    virtual ~NowPlayingDetailPollingConfigurable() = default;
    virtual void setDetailPollingEnabled(bool enabled) = 0;

protected:
    NowPlayingDetailPollingConfigurable() = default;
    NowPlayingDetailPollingConfigurable(const NowPlayingDetailPollingConfigurable&) = default;
    NowPlayingDetailPollingConfigurable& operator=(const NowPlayingDetailPollingConfigurable&) = default;
};

} // namespace larkspire
