/*
 * Drives the media panel from three inputs: the lock manager's two flags, the stored switch and
 * the track given to `updateNowPlaying`. Each input ends in `syncPresentation`, which first
 * refreshes or drops the cached track, then asks `isPanelWanted` and calls `show` or `hide`. Flag
 * and switch changes go through the scheduler, while a track update is handled in the same call.
 * Hiding closes the animator at once but leaves the window to a delayed check, so wanting the
 * panel again in between keeps it.
 */
#include "LockScreenPanelManager.h"

#include "Core/LockScreen/LockScreenManager.h"
#include "Foundation/Scheduler.h"
#include "Platform/LockScreenWindowHost.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

namespace larkspire {

namespace {

const QString mediaPanelSwitchKey = QStringLiteral("isLockScreenMediaPanelEnabled");
constexpr auto panelWindow = LockScreenWindowHost::Window::mediaPanel;

} // namespace

LockScreenPanelManager::LockScreenPanelManager(
    LockScreenManager& lock, UserDefaults& defaults, Scheduler& scheduler, LockScreenWindowHost& host, QObject* parent)
    : QObject(parent), lock_(lock), defaults_(defaults), scheduler_(scheduler), host_(host)
{
    // The evaluation ignores the delivered value and reads the flags afresh when the posted task
    // runs. By then the manager may be destroyed or invalidated, hence the guarded pointer and the
    // second test.
    const auto syncLater = [this](bool) {
        scheduler_.post([guard = QPointer(this)] {
            LockScreenPanelManager* self = guard.data();
            if (self != nullptr && !self->isInvalidated_) {
                self->syncPresentation();
            }
        });
    };
    subscriptions_.add(lock_.isLocked_.subscribe(this, syncLater, {.dropDuplicates = true}));
    subscriptions_.add(lock_.isPreparingLock_.subscribe(this, syncLater, {.dropFirst = true, .dropDuplicates = true}));
    connect(&defaults_, &UserDefaults::valueChanged, this, [syncLater](const QString& key) {
        if (key == mediaPanelSwitchKey) {
            syncLater(true);
        }
    });
}

void LockScreenPanelManager::updateNowPlaying(std::optional<LockScreenPanelSnapshot> snapshot, QImage artwork)
{
    liveSnapshot_ = std::move(snapshot);
    liveArtwork_ = std::move(artwork);
    if (!isInvalidated_) {
        syncPresentation();
    }
}

bool LockScreenPanelManager::isShowingLockPresentation() const
{
    return lock_.isLocked() || lock_.isPreparingLock();
}

bool LockScreenPanelManager::isSwitchOn() const
{
    // An absent setting counts as on, whereas a stored value that does not convert to a bool
    // counts as off.
    const QVariant stored = defaults_.value(mediaPanelSwitchKey);
    return !stored.isValid() || UserDefaults::toBool(stored).value_or(false);
}

std::optional<LockScreenPanelSnapshot> LockScreenPanelManager::presentedSnapshot() const
{
    if (liveSnapshot_) {
        return liveSnapshot_;
    }
    return isShowingLockPresentation() ? cachedSnapshot_ : std::nullopt;
}

QImage LockScreenPanelManager::presentedArtwork() const
{
    if (liveSnapshot_) {
        return liveArtwork_;
    }
    return isShowingLockPresentation() ? cachedArtwork_ : QImage();
}

bool LockScreenPanelManager::isPanelWanted() const
{
    return isSwitchOn() && isShowingLockPresentation() && presentedSnapshot().has_value();
}

void LockScreenPanelManager::syncPresentation()
{
    // The cache is settled before `isPanelWanted` reads it. If the player drops its track while
    // locked, neither branch runs and the old track remains; after the unlock the second branch
    // clears it.
    if (liveSnapshot_) {
        cachedSnapshot_ = liveSnapshot_;
        cachedArtwork_ = liveArtwork_;
    } else if (!isShowingLockPresentation()) {
        cachedSnapshot_.reset();
        cachedArtwork_ = QImage();
    }
    if (isPanelWanted()) {
        show();
    } else {
        hide();
    }
}

void LockScreenPanelManager::show()
{
    const std::optional<QRectF> screen = host_.lockScreenFrame();
    // Without a screen frame nothing is presented and the animator keeps its state.
    if (!screen) {
        return;
    }
    host_.present(panelWindow, *screen);
    animator_.isPresented_.set(true);
}

void LockScreenPanelManager::hide()
{
    animator_.isPresented_.set(false);
    if (!host_.hasWindow(panelWindow)) {
        release();
        return;
    }
    scheduler_
        .schedule(hideCheckDelay,
            [guard = QPointer(this)] {
                LockScreenPanelManager* self = guard.data();
                // Asked again after the delay: a relock within 0.22 s with a track still live
                // makes the panel wanted, and the window stays.
                if (self != nullptr && !self->isInvalidated_ && !self->isPanelWanted()) {
                    self->release();
                }
            })
        .detach();
}

void LockScreenPanelManager::release()
{
    cachedSnapshot_.reset();
    cachedArtwork_ = QImage();
    animator_.isPresented_.set(false);
    host_.release(panelWindow);
}

void LockScreenPanelManager::invalidate()
{
    // Set before the release, so tasks already queued do nothing when they run.
    isInvalidated_ = true;
    subscriptions_.clear();
    disconnect(&defaults_, nullptr, this, nullptr);
    release();
}

} // namespace larkspire
