#pragma once

// Keeps the last system profiler report and hands it out at once; a read
// when the report is older than the maximum age (or before the first one)
// starts one fetch on the cache's own serial queue, unless one is queued or
// running. A fetch that gives no report still counts as a fetch, so the next
// attempt comes only after another maximum age. `onRefresh` runs on the
// cache's queue after a fetch that gave a report. Any thread.

#include "Foundation/SerialQueue.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

class BluetoothSystemProfilerCache {
public:
    using Clock = std::function<double()>;
    using Fetch = std::function<std::optional<QVariantMap>()>;

    BluetoothSystemProfilerCache(double maxAge, Clock now);
    ~BluetoothSystemProfilerCache();

    std::optional<QVariantMap> snapshot(Fetch fetch, std::function<void()> onRefresh);
    // Blocks until the queued fetch has run. For tests.
    void waitUntilIdle();

private:
    struct State {
        std::mutex lock;
        std::optional<QVariantMap> value;
        std::optional<double> fetchedAt;
        bool isRefreshing = false;
    };

    double maxAge_;
    Clock now_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    SerialQueue queue_ {QStringLiteral("com.larkspire.bluetooth.system-profiler")};
};

} // namespace larkspire
