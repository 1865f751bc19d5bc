/*
 * Watches the lock's flags, the notch's model and one stored switch, and turns them into present,
 * hide, release and reframe calls on the window host. The triggers do not act at once: each posts
 * a step through the scheduler, and the step reads the state afresh when it runs. Hiding an
 * existing window waits once more and checks again before the window goes.
 */
#include "LockScreenLiveActivityWindowManager.h"

#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/LockScreenWindowHost.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

#include <cmath>

namespace larkspire {

namespace {

// The same key as in the lock screen's settings store. The switch is read here straight from the
// defaults, so the two strings must stay equal.
const QString lockActivitySwitchKey = QStringLiteral("isLockScreenLiveActivityEnabled");
constexpr double overlaySide = 1000;

} // namespace

LockScreenLiveActivityWindowManager::LockScreenLiveActivityWindowManager(LockScreenManager& lock, NotchViewModel& notch,
    UserDefaults& defaults, Scheduler& scheduler, LockScreenWindowHost& host, QObject* parent)
    : QObject(parent), lock_(lock), notch_(notch), defaults_(defaults), scheduler_(scheduler), host_(host)
{
    // Each on a later turn, once the flags of one change have all been set.
    const auto syncLater = [this](bool) { later(&LockScreenLiveActivityWindowManager::syncPresentation); };
    constexpr SubscribeOptions distinct {.dropDuplicates = true};
    // Of the three flags only this one keeps its first value, so a lock already under way is taken
    // up; the other two report later changes.
    subscriptions_.add(lock_.isLocked_.subscribe(this, syncLater, distinct));
    subscriptions_.add(lock_.isPreparingLock_.subscribe(this, syncLater, {.dropFirst = true, .dropDuplicates = true}));
    subscriptions_.add(lock_.isLockIdle_.subscribe(this, syncLater, {.dropFirst = true, .dropDuplicates = true}));
    subscriptions_.add(notch_.notchModelPublisher().subscribe(this, [this](const NotchModel& model) {
        const ContentKey content = contentKey(model);
        // The model may be published for changes that do not matter here, so only a new key posts
        // a step. Both remembered keys start empty, so the first model posts a sync and a
        // reposition.
        if (lastContent_ != content) {
            lastContent_ = content;
            later(&LockScreenLiveActivityWindowManager::syncPresentation);
        }
        const Geometry geometry {model.baseWidth, model.baseHeight, model.scale};
        if (lastGeometry_ != geometry) {
            lastGeometry_ = geometry;
            later(&LockScreenLiveActivityWindowManager::refreshPosition);
        }
    }));
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == lockActivitySwitchKey) {
            later(&LockScreenLiveActivityWindowManager::syncPresentation);
        }
    });
}

QRectF LockScreenLiveActivityWindowManager::overlayFrame(const QRectF& screen)
{
    // On a 1920 by 1080 screen at the origin the left edge is 960 - 500 = 460 and the top is -1.
    // The floor keeps x whole on odd widths: 1367 gives 183.5, hence 183.
    return {std::floor(screen.center().x() - overlaySide / 2), screen.top() - 1, overlaySide, overlaySide};
}

LockScreenLiveActivityWindowManager::ContentKey LockScreenLiveActivityWindowManager::contentKey(const NotchModel& model)
{
    const NotchContentPointer& shown
        = model.temporaryNotificationContent ? model.temporaryNotificationContent : model.liveActivityContent;
    // A temporary notice takes precedence over the live activity. The flag is part of the key so
    // that the same id moving from one to the other still counts as a change.
    return {shown ? std::optional(shown->id()) : std::nullopt, model.temporaryNotificationContent != nullptr};
}

bool LockScreenLiveActivityWindowManager::isSwitchOn() const
{
    const QVariant stored = defaults_.value(lockActivitySwitchKey);
    // Nothing stored counts as on, like the setting's declared default; a stored value that cannot
    // be read as a bool counts as off.
    return !stored.isValid() || UserDefaults::toBool(stored).value_or(false);
}

bool LockScreenLiveActivityWindowManager::isOverlayWanted() const
{
    const bool isLockInProgress = lock_.isLocked() || lock_.isPreparingLock() || !lock_.isLockIdle();
    return isLockInProgress && (isSwitchOn() || notch_.notchModel().temporaryNotificationContent != nullptr);
}

void LockScreenLiveActivityWindowManager::later(void (LockScreenLiveActivityWindowManager::*step)())
{
    // The step can come due after this object is destroyed, which the QPointer catches, or between
    // invalidate() and destruction, which the flag catches.
    scheduler_.post([guard = QPointer(this), step] {
        LockScreenLiveActivityWindowManager* self = guard.data();
        if (self != nullptr && !self->isInvalidated_) {
            (self->*step)();
        }
    });
}

void LockScreenLiveActivityWindowManager::syncPresentation()
{
    // Together the first two branches are the opposite of isOverlayWanted(). They are split, and
    // the switch is tested first, because only the switched-off case also releases the window.
    if (!isSwitchOn() && notch_.notchModel().temporaryNotificationContent == nullptr) {
        hide(true);
    } else if (!lock_.isLocked() && !lock_.isPreparingLock() && lock_.isLockIdle()) {
        hide(false);
    } else {
        present();
    }
}

void LockScreenLiveActivityWindowManager::present()
{
    if (const std::optional<QRectF> screen = host_.lockScreenFrame()) {
        host_.present(LockScreenWindowHost::Window::notchOverlay, overlayFrame(*screen));
    }
}

void LockScreenLiveActivityWindowManager::hide(bool releaseResources)
{
    constexpr auto window = LockScreenWindowHost::Window::notchOverlay;
    // With no window there is nothing to order out, so a release goes to the host at once, without
    // the delay.
    if (!host_.hasWindow(window)) {
        if (releaseResources) {
            host_.release(window);
        }
        return;
    }
    // Earlier checks stay: each judges the state when it runs.
    scheduler_
        .schedule(hideCheckDelay,
            [guard = QPointer(this), releaseResources] {
                LockScreenLiveActivityWindowManager* self = guard.data();
                // A lock or a notice may have come back during the delay, and then the window
                // stays. releaseResources, by contrast, is the choice made when the check was
                // scheduled.
                if (self == nullptr || self->isInvalidated_ || self->isOverlayWanted()) {
                    return;
                }
                self->host_.orderOut(window);
                if (releaseResources) {
                    self->host_.release(window);
                }
            })
        .detach();
}

void LockScreenLiveActivityWindowManager::refreshPosition()
{
    constexpr auto window = LockScreenWindowHost::Window::notchOverlay;
    const std::optional<QRectF> screen = host_.lockScreenFrame();
    // A hidden window is left as it is, since present() passes a fresh frame anyway.
    if (host_.hasWindow(window) && host_.isWindowVisible(window) && screen) {
        host_.reframe(window, overlayFrame(*screen));
    }
}

void LockScreenLiveActivityWindowManager::invalidate()
{
    // Set so that steps and hide checks already with the scheduler do nothing; clearing the
    // subscriptions stops only new ones.
    isInvalidated_ = true;
    subscriptions_.clear();
    disconnect(&defaults_, nullptr, this, nullptr);
    host_.release(LockScreenWindowHost::Window::notchOverlay);
}

} // namespace larkspire
