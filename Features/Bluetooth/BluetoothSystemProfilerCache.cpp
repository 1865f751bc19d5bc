/*
 * Serves the stored report under a lock and renews it in the background. A caller gets the value
 * from before any fetch it starts, so the first call gives nothing and onRefresh tells when to ask
 * again.
 */
#include "BluetoothSystemProfilerCache.h"

namespace larkspire {

BluetoothSystemProfilerCache::BluetoothSystemProfilerCache(double maxAge, Clock now)
    : maxAge_(maxAge), now_(std::move(now))
{
}

BluetoothSystemProfilerCache::~BluetoothSystemProfilerCache() = default;

std::optional<QVariantMap> BluetoothSystemProfilerCache::snapshot(Fetch fetch, std::function<void()> onRefresh)
{
    std::unique_lock guard(state_->lock);
    const std::optional<QVariantMap> value = state_->value;
    if (state_->fetchedAt && now_() - *state_->fetchedAt < maxAge_) {
        return value;
    }
    if (state_->isRefreshing) {
        return value;
    }
    state_->isRefreshing = true;
    guard.unlock();
    // The job works on copies and a weak pointer to the state, never on the cache object itself.
    queue_.async(
        [weak = std::weak_ptr(state_), now = now_, fetch = std::move(fetch), onRefresh = std::move(onRefresh)] {
            const std::optional<QVariantMap> report = fetch();
            const std::shared_ptr<State> state = weak.lock();
            if (!state) {
                return;
            }
            {
                const std::lock_guard locked(state->lock);
                if (report) {
                    state->value = report;
                }
                state->fetchedAt = now();
                state->isRefreshing = false;
            }
            // Called after the lock is released, because onRefresh may call snapshot, which takes
            // the same non-recursive mutex. A failed fetch keeps the older report and stays
            // silent.
            if (report && onRefresh) {
                onRefresh();
            }
        });
    return value;
}

void BluetoothSystemProfilerCache::waitUntilIdle()
{
    queue_.waitUntilIdle();
}

} // namespace larkspire
