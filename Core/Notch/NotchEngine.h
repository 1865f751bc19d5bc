#pragma once

// The presentation state machine of the notch.
//
// send() applies a command's effects on the live-activity stack at once and
// refreshes content already on screen in place; every change of what is on
// screen is queued and played later as an animated transition, one at a time,
// with the hide delay between taking content off and putting new content on,
// and the pacing delay between two queued commands. All pauses go through the
// Scheduler, so tests drive them with ManualScheduler, and the queue never
// recurses: each next step is a scheduled task.
//
//   NotchEngine engine(scheduler, defaults, [] { return NotchAnimations::current(preset, false); });
//   engine.send(NotchState::showLiveActivity(item));
//
// Every model write publishes a whole new model (two fields written in one
// step publish two models, in order). Each write is made under an animation:
// modelAnimation() is the animation of the latest write, read it in the change
// handler to animate that change with the right curve (no curve: apply it
// without animation).
//
//   engine.notchModelPublisher().subscribe(this, [this, &engine](const NotchModel& model) {
//       render(model, engine.modelAnimation());
//   }, {.dropFirst = true});
//
// Main thread only. Pending pauses and the notification timer end with the engine.

#include "Core/Notch/NotchAnimations.h"
#include "Core/Notch/NotchLiveActivityStack.h"
#include "Core/Notch/NotchModel.h"
#include "Core/Notch/NotchState.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QColor>
#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace larkspire {

class UserDefaults;

class NotchEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::NotchModel notchModel READ notchModel NOTIFY notchModelChanged)
    // The animation of the latest model change.
    Q_PROPERTY(larkspire::NotchAnimation modelAnimation READ modelAnimation NOTIFY notchModelChanged)
    // The notch outline is shown.
    Q_PROPERTY(bool showNotch READ showNotch NOTIFY showNotchChanged)
    Q_PROPERTY(QColor cachedStrokeColor READ cachedStrokeColor NOTIFY cachedStrokeColorChanged)
public:
    using AnimationsProvider = std::function<NotchAnimations()>;

    // `animations` is called afresh whenever an animation or a delay is needed.
    // `hideDelay` and `queueDelay` (seconds) replace the animations' delays when given.
    // `defaults` is read for "isNotchLocked".
    NotchEngine(Scheduler& scheduler, const UserDefaults& defaults, AnimationsProvider animations,
        std::optional<double> hideDelay = std::nullopt, std::optional<double> queueDelay = std::nullopt,
        QObject* parent = nullptr);
    ~NotchEngine() override;

    const NotchModel& notchModel() const { return model_.value(); }
    const NotchAnimation& modelAnimation() const { return modelAnimation_; }
    bool showNotch() const { return showNotch_.value(); }
    QColor cachedStrokeColor() const { return cachedStrokeColor_.value(); }
    Published<NotchModel>& notchModelPublisher() { return model_; }
    Published<bool>& showNotchPublisher() { return showNotch_; }
    Published<QColor>& cachedStrokeColorPublisher() { return cachedStrokeColor_; }

    NotchAnimations animations() const { return animationsProvider_(); }
    const AnimationsProvider& animationsProvider() const { return animationsProvider_; }

    // The entry of every command. A temporary duration that is NaN or negative
    // counts as zero; +infinity means until hidden.
    void send(const NotchState& command);

    // The view model's dimension update: four separate model writes, in this order.
    void updateGeometry(double baseWidth, double baseHeight, double scale, bool isDynamicIsland);

    // Re-sorts the stack and queues the top activity if it is not the one on screen.
    void refreshLiveActivityPriorities();
    void clearPresentationBoostIfCollapsed();

    // While set, the live activity with this id beats every priority (if in the stack and not dismissed).
    const std::optional<QString>& presentationBoostID() const { return presentationBoostID_; }
    void setPresentationBoostID(std::optional<QString> id) { presentationBoostID_ = std::move(id); }

    const std::vector<NotchContentPointer>& activeLiveActivities() const { return stack_.items(); }
    const QStringList& dismissedLiveActivityIDs() const { return dismissedLiveActivityIDs_; }
    bool hasLastDismissedContent() const { return lastDismissedContent_.has_value(); }
    std::optional<double> currentTemporaryNotificationDuration() const { return currentTemporaryDuration_; }
    const std::optional<QString>& deferredTemporaryHideID() const { return deferredTemporaryHideID_; }
    // Commands waiting for their turn, and whether one is being played.
    const std::deque<NotchState>& queuedCommands() const { return eventQueue_; }
    bool isProcessingQueue() const { return isProcessingQueue_; }

    // The live activity that belongs on screen: the boosted one, else the first
    // in stack order that is not dismissed.
    NotchContentPointer highestPriorityVisibleActivity() const;
    // What would be on screen if the boost on the activity on screen ended.
    NotchContentPointer activityBeneathPresentation() const;
    // The presented content expands on tap and the notch is not expanded yet.
    bool canExpandActiveLiveActivity() const;

    // Expands to a stack item directly (not queued) and boosts it.
    bool presentExpanded(const QString& id);
    // Switches the expanded notch to another stack item and boosts it.
    bool switchExpanded(const QString& id);

    // Hides the temporary notification on screen (if it has `id`, when given);
    // while the notch is expanded the hide waits for the collapse.
    void hideTemporaryNotification(const std::optional<QString>& id = std::nullopt);
    // While the temporary notification `id` is held (the pointer rests on it),
    // its timer's hide waits; releasing it plays a hide that came due meanwhile.
    // Other hides take effect at once.
    void holdTemporaryNotification(const std::optional<QString>& id);
    void dismissActiveContent();
    void restoreDismissedContent();
    void handleActiveContentTap();
    void openActiveWindowLink();
    void handleOutsideClick();
    // Called on every change of the presentation: shows the outline at once,
    // hides it only after the hide delay with nothing on screen.
    void handleStrokeVisibility();

Q_SIGNALS:
    void notchModelChanged();
    void showNotchChanged();
    void cachedStrokeColorChanged();

private:
    struct RestorableDismissedContent {
        enum class Kind { live, temporary };
        Kind kind;
        NotchContentPointer item;
        // Seconds; +infinity when there was none.
        double duration;
    };
    using Step = std::function<void()>;

    // Records
    void removeDismissedID(const QString& id);
    void recordDismissedLiveActivity(const QString& id);
    void restoreDismissedLiveActivity(const std::optional<QString>& preferredID);

    // Model writes, each one published under the current animation scope.
    void withAnimation(const NotchAnimation& animation, const Step& writes);
    void writeModel(const std::function<void(NotchModel&)>& change);
    void setLive(NotchContentPointer item);
    void setTemporary(NotchContentPointer item);
    void setExpanded(bool expanded);
    void renewUpdateToken();

    // Queue and transitions
    void enqueue(NotchState command);
    void processQueue();
    void finishCommand();
    void then(double delaySeconds, Step step);
    void pauseAfterPhaseOut(bool hadContent, Step step);
    double hideDelay() const;
    double pacingDelay() const;
    void executeState(const NotchState& command, Step done);
    void showLiveContentTransition(NotchContentPointer item, Step done);
    void showTemporaryTransition(NotchContentPointer item, double duration, Step done);
    void hideTemporaryTransition(const QString& id, Step done);
    void collapseExpandedTransition(Step done);
    NotchContentPointer stillInStackOrTop(const NotchContentPointer& chosen) const;

    // Temporary notification timer
    void restartTemporaryTimer(double duration);
    void cancelTemporary();

    void clearStrokeIfNothingPresented();

    Scheduler& scheduler_;
    const UserDefaults& defaults_;
    AnimationsProvider animationsProvider_;
    std::optional<double> configuredHideDelay_;
    std::optional<double> configuredQueueDelay_;

    Published<NotchModel> model_;
    Published<bool> showNotch_;
    Published<QColor> cachedStrokeColor_;
    NotchAnimation scopeAnimation_;
    NotchAnimation modelAnimation_;

    NotchLiveActivityStack stack_;
    QStringList dismissedLiveActivityIDs_;
    DelayedTask temporaryTask_;
    std::optional<QString> deferredTemporaryHideID_;
    std::optional<QString> heldTemporaryID_;
    bool isHeldHideDue_ = false;
    std::optional<RestorableDismissedContent> lastDismissedContent_;
    std::optional<double> currentTemporaryDuration_;
    std::deque<NotchState> eventQueue_;
    bool isProcessingQueue_ = false;
    std::optional<QString> presentationBoostID_;
    // The next step of the command being played.
    DelayedTask pendingStep_;
};

} // namespace larkspire
