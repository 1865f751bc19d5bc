#pragma once

// A source of the downloads growing now: after start it hands each changed
// list to its snapshot handler (each monitor says on which thread), and after
// stop it hands nothing more.

#include "DownloadModel.h"

#include <functional>

namespace larkspire {

class DownloadMonitoring {
public:
    using SnapshotHandler = std::function<void(const DownloadList&)>;

    virtual ~DownloadMonitoring() = default;

    // Set before the first start.
    virtual void setSnapshotHandler(SnapshotHandler handler) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;

protected:
    DownloadMonitoring() = default;
    DownloadMonitoring(const DownloadMonitoring&) = default;
    DownloadMonitoring& operator=(const DownloadMonitoring&) = default;
};

// Watches nothing: each start hands an empty list at once, on the caller's thread.
class InactiveDownloadMonitor final : public DownloadMonitoring {
public:
    void setSnapshotHandler(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override
    {
        if (handler_) {
            handler_({});
        }
    }
    void stopMonitoring() override { }

private:
    SnapshotHandler handler_;
};

} // namespace larkspire
