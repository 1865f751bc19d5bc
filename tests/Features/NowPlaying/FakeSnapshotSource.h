#pragma once

// A snapshot source the test drives: report() hands a snapshot to the
// callback as the service would, and the commands sent are recorded.

#include "Features/NowPlaying/NowPlayingSnapshotSource.h"

#include <vector>

namespace larkspire::testing {

class FakeSnapshotSource final : public NowPlayingSnapshotSource, public NowPlayingDetailPollingConfigurable {
public:
    void setOnSnapshotChange(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    void send(const NowPlayingCommand& command) override { sent.push_back(command); }
    void setDetailPollingEnabled(bool enabled) override { detailPolling = enabled; }

    void report(const std::optional<NowPlayingSnapshot>& snapshot)
    {
        if (handler_) {
            handler_(snapshot);
        }
    }

    int starts = 0;
    int stops = 0;
    bool detailPolling = false;
    std::vector<NowPlayingCommand> sent;

private:
    SnapshotHandler handler_;
};

} // namespace larkspire::testing
