#pragma once

// A source of Clock timer observations. onSnapshotChange is called on the
// main thread with each new observation; an absent one means no Clock timer
// runs or is paused. InactiveClockTimerMonitor is the source where there is no
// Clock app (Linux, UI tests): starting it reports once that none runs.

#include "ClockTimerSnapshot.h"

#include <functional>
#include <optional>

namespace larkspire {

class ClockTimerMonitoring {
public:
    using SnapshotHandler = std::function<void(const std::optional<ClockTimerSnapshot>&)>;

    virtual ~ClockTimerMonitoring() = default;
    virtual void setOnSnapshotChange(SnapshotHandler handler) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;

protected:
    ClockTimerMonitoring() = default;
    ClockTimerMonitoring(const ClockTimerMonitoring&) = default;
    ClockTimerMonitoring& operator=(const ClockTimerMonitoring&) = default;
};

class InactiveClockTimerMonitor final : public ClockTimerMonitoring {
public:
    void setOnSnapshotChange(SnapshotHandler handler) override { onSnapshotChange_ = std::move(handler); }
    void startMonitoring() override
    {
        if (onSnapshotChange_) {
            onSnapshotChange_(std::nullopt);
        }
    }
    void stopMonitoring() override { }

private:
    SnapshotHandler onSnapshotChange_;
};

} // namespace larkspire
