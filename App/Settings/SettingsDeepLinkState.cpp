/*
 * Keeps one pending target and two flags, ready and show pending, under one mutex. A show raises
 * the pending flag while the view is not ready, a target can then be parked, and taking it
 * together with the ready mark ends the show.
 */
#include "App/Settings/SettingsDeepLinkState.h"

#include <QMutexLocker>

namespace larkspire {

bool SettingsDeepLinkState::isReady() const
{
    const QMutexLocker locker(&lock_);
    return storedIsReady_;
}

void SettingsDeepLinkState::setReady(bool ready)
{
    {
        const QMutexLocker locker(&lock_);
        if (storedIsReady_ == ready) {
            return;
        }
        storedIsReady_ = ready;
    }
    // Emitted once the block has released the lock: a directly connected slot that calls isReady()
    // would otherwise deadlock, as the mutex is not recursive.
    Q_EMIT readyChanged();
}

void SettingsDeepLinkState::beginShow()
{
    const QMutexLocker locker(&lock_);
    isShowPending_ = !storedIsReady_;
}

void SettingsDeepLinkState::storePendingTarget(SettingsDeepLinkTarget target)
{
    const QMutexLocker locker(&lock_);
    storedPendingTarget_ = std::move(target);
    isShowPending_ = !storedIsReady_;
}

bool SettingsDeepLinkState::parkTargetForShow(SettingsDeepLinkTarget target)
{
    const QMutexLocker locker(&lock_);
    if (storedIsReady_ || !isShowPending_) {
        return false;
    }
    storedPendingTarget_ = std::move(target);
    return true;
}

std::optional<SettingsDeepLinkTarget> SettingsDeepLinkState::takePendingTargetIfReady()
{
    const QMutexLocker locker(&lock_);
    if (!storedIsReady_) {
        return std::nullopt;
    }
    // Moving out of an optional leaves it engaged, so the exchange puts an empty one in its place
    // and a second call delivers nothing.
    return std::exchange(storedPendingTarget_, std::nullopt);
}

std::optional<SettingsDeepLinkTarget> SettingsDeepLinkState::takePendingTargetAndBecomeReady()
{
    std::optional<SettingsDeepLinkTarget> target;
    bool becameReady = false;
    {
        const QMutexLocker locker(&lock_);
        target = std::exchange(storedPendingTarget_, std::nullopt);
        becameReady = !storedIsReady_;
        storedIsReady_ = true;
        isShowPending_ = false;
    }
    if (becameReady) {
        Q_EMIT readyChanged();
    }
    return target;
}

std::optional<SettingsDeepLinkTarget> SettingsDeepLinkState::pendingTarget() const
{
    const QMutexLocker locker(&lock_);
    return storedPendingTarget_;
}

} // namespace larkspire
