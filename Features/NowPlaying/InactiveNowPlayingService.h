#pragma once

// The snapshot source under UI tests: it reports once that nothing plays and
// takes no commands.

#include "NowPlayingSnapshotSource.h"

namespace larkspire {

class InactiveNowPlayingService final : public NowPlayingSnapshotSource {
public:
    void setOnSnapshotChange(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override
    {
        if (handler_) {
            handler_(std::nullopt);
        }
    }
    void stopMonitoring() override { }
    void send(const NowPlayingCommand&) override { }

private:
    SnapshotHandler handler_;
};

} // namespace larkspire
