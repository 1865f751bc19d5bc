/*
 * Decides which live activity or temporary notification is on screen and plays each change as
 * timed model writes. send() updates the activity stack and the queue; processQueue() takes one
 * command at a time to executeState(), whose transitions clear the old content, wait the hide
 * delay, write the new content and call `done`, which leads through finishCommand() to the next
 * command. Updates in place, taps, presentExpanded() and switchExpanded() write the model
 * directly, without the queue. Because commands play later than they are sent, the steps check the
 * stack and the model again when they run.
 */
#include "Core/Notch/NotchEngine.h"

#include "Foundation/Logging.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire {

LARKSPIRE_LOGGER(lcEngine, "larkspire.core.engine")

namespace {

// Stands for a notification without a time limit: restartTemporaryTimer() starts no timer for an
// infinite duration.
constexpr double untilHidden = std::numeric_limits<double>::infinity();
// The outline check waits this much longer than the hide delay.
constexpr double strokeCheckMargin = 0.01;

// Two empty pointers count as the same, so going from nothing to nothing is no change; an empty
// and a filled one differ. Two versions of one item with equal ids are the same here, whatever
// else they hold.
bool sameID(const NotchContentPointer& left, const NotchContentPointer& right)
{
    if (!left || !right) {
        return !left && !right;
    }
    return left->id() == right->id();
}

bool hasID(const NotchContentPointer& item, const QString& id)
{
    return item && item->id() == id;
}

// A pause of `seconds`; values that cannot be waited for count as no pause.
double pauseLength(double seconds, const char* what)
{
    // Positive infinity is tested apart because it would block the queue for good. NaN, negative
    // values and negative infinity fall through to the line below and also become 0.
    if (std::isinf(seconds) && seconds > 0) {
        qCWarning(lcEngine) << "infinite" << what << "delay, not pausing";
        return 0;
    }
    return std::isnan(seconds) || seconds < 0 ? 0 : seconds;
}

} // namespace

// An empty hideDelay or queueDelay leaves that pause to the current animations; a given value
// overrides them. The three observed values start out with nothing shown and a transparent
// outline.
NotchEngine::NotchEngine(Scheduler& scheduler, const UserDefaults& defaults, AnimationsProvider animations,
    std::optional<double> hideDelay, std::optional<double> queueDelay, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      defaults_(defaults),
      animationsProvider_(std::move(animations)),
      configuredHideDelay_(hideDelay),
      configuredQueueDelay_(queueDelay),
      model_(NotchModel {}, [this] { Q_EMIT notchModelChanged(); }),
      showNotch_(false, [this] { Q_EMIT showNotchChanged(); }),
      cachedStrokeColor_(QColor(Qt::transparent), [this] { Q_EMIT cachedStrokeColorChanged(); })
{
}

NotchEngine::~NotchEngine() = default;

// MARK: - Commands

void NotchEngine::send(const NotchState& command)
{
    switch (command.kind()) {
    case NotchState::Kind::showLiveActivity: {
        const NotchContentPointer& item = command.content();
        if (!item) {
            qCWarning(lcEngine) << "ignoring a live activity without content";
            return;
        }
        // Showing an activity again ends its earlier dismissal; otherwise
        // highestPriorityVisibleActivity() would keep skipping it.
        removeDismissedID(item->id());
        stack_.update(item);
        // The activity is on screen already, so its new version replaces the old one at once, with
        // no phase-out and no place in the queue.
        if (sameID(notchModel().liveActivityContent, item)) {
            withAnimation(animations().contentUpdate, [&] {
                setLive(item);
                renewUpdateToken();
            });
            return;
        }
        enqueue(command);
        return;
    }
    case NotchState::Kind::hideLiveActivity: {
        const QString id = command.id();
        const bool wasOnScreen = hasID(notchModel().liveActivityContent, id);
        // The boost goes with its activity, so that a later one with the same id does not inherit
        // the preference.
        if (presentationBoostID_ == id) {
            presentationBoostID_.reset();
        }
        stack_.removeAll(id);
        dismissedLiveActivityIDs_.removeAll(id);
        // An activity that has ended must not come back through restoreDismissedContent(), so its
        // record goes too. A record of a temporary notification stays, even with an equal id.
        if (lastDismissedContent_ && lastDismissedContent_->kind == RestorableDismissedContent::Kind::live
            && lastDismissedContent_->item->id() == id) {
            lastDismissedContent_.reset();
        }
        // A show still waiting for this id would have nothing left in the stack to show.
        std::erase_if(eventQueue_,
            [&](const NotchState& queued) { return queued.concerns(NotchState::Kind::showLiveActivity, id); });
        // Off screen, taking the activity out of the stack is enough. If a running transition has
        // already picked it, stillInStackOrTop() replaces it after the pause.
        if (wasOnScreen) {
            enqueue(command);
        }
        return;
    }
    case NotchState::Kind::showTemporaryNotification: {
        const NotchContentPointer& item = command.content();
        if (!item) {
            qCWarning(lcEngine) << "ignoring a temporary notification without content";
            return;
        }
        // NaN and negative durations become 0; infinity passes and means that no timer ends the
        // notification.
        double duration = command.duration();
        if (std::isnan(duration) || duration < 0) {
            qCWarning(lcEngine) << "temporary notification" << item->id() << "with duration" << duration
                                << "shown with duration 0";
            duration = 0;
        }
        const QString id = item->id();
        // The same notification is on screen: its content is exchanged in place and its time
        // starts again from the new duration.
        if (hasID(notchModel().temporaryNotificationContent, id)) {
            currentTemporaryDuration_ = duration;
            withAnimation(animations().contentUpdate, [&] {
                setTemporary(item);
                renewUpdateToken();
            });
            restartTemporaryTimer(duration);
            // Queued commands for this id were meant for the earlier version. A leftover hide
            // would cut the new time short, and a leftover show would put older content back.
            std::erase_if(eventQueue_, [&](const NotchState& queued) {
                return queued.concerns(NotchState::Kind::hideTemporaryNotification, id)
                    || queued.concerns(NotchState::Kind::showTemporaryNotification, id);
            });
            return;
        }
        const NotchState sanitized = NotchState::showTemporaryNotification(item, duration);
        const auto pending = std::find_if(eventQueue_.begin(), eventQueue_.end(),
            [&](const NotchState& queued) { return queued.concerns(NotchState::Kind::showTemporaryNotification, id); });
        // The waiting command is overwritten where it stands, so the notification keeps its turn
        // and shows once, with the latest content and duration.
        if (pending != eventQueue_.end()) {
            *pending = sanitized;
            return;
        }
        enqueue(sanitized);
        return;
    }
    case NotchState::Kind::dismissLiveActivity:
    case NotchState::Kind::hideTemporaryNotification:
    case NotchState::Kind::collapseExpanded:
        enqueue(command);
        return;
    }
}

void NotchEngine::updateGeometry(double baseWidth, double baseHeight, double scale, bool isDynamicIsland)
{
    writeModel([&](NotchModel& model) { model.baseWidth = baseWidth; });
    writeModel([&](NotchModel& model) { model.baseHeight = baseHeight; });
    writeModel([&](NotchModel& model) { model.scale = scale; });
    writeModel([&](NotchModel& model) { model.isDynamicIsland = isDynamicIsland; });
}

// Puts the stack in order again and queues a change if another activity now leads. While a
// temporary notification is up nothing is queued, since hideTemporaryTransition() picks the
// leading activity itself when the notification ends.
void NotchEngine::refreshLiveActivityPriorities()
{
    stack_.sort();
    const NotchContentPointer top = highestPriorityVisibleActivity();
    if (!top || notchModel().temporaryNotificationContent) {
        return;
    }
    if (!sameID(notchModel().liveActivityContent, top)) {
        eventQueue_.push_back(NotchState::showLiveActivity(top));
        processQueue();
    }
}

// A boost is meant to last as long as the expansion. Once it is dropped another activity may lead,
// hence the refresh right after.
void NotchEngine::clearPresentationBoostIfCollapsed()
{
    if (presentationBoostID_ && !notchModel().isLiveActivityExpanded) {
        presentationBoostID_.reset();
        refreshLiveActivityPriorities();
    }
}

// MARK: - Choosing what is on screen

NotchContentPointer NotchEngine::highestPriorityVisibleActivity() const
{
    // The boosted activity goes before the priority order, but not if it has left the stack or was
    // dismissed; then the normal order decides. The result is null when no activity is left to
    // show.
    if (presentationBoostID_) {
        NotchContentPointer boosted = stack_.first(*presentationBoostID_);
        if (boosted && !dismissedLiveActivityIDs_.contains(*presentationBoostID_)) {
            return boosted;
        }
    }
    return stack_.firstWhoseID([&](const QString& id) { return !dismissedLiveActivityIDs_.contains(id); });
}

// Gives the activity that would show if the boosted one were away. It is null unless the boosted
// activity is the live content in the model, and also when the stack has no other undismissed
// entry.
NotchContentPointer NotchEngine::activityBeneathPresentation() const
{
    if (!presentationBoostID_ || !hasID(notchModel().liveActivityContent, *presentationBoostID_)) {
        return nullptr;
    }
    return stack_.firstWhoseID(
        [&](const QString& id) { return id != *presentationBoostID_ && !dismissedLiveActivityIDs_.contains(id); });
}

// Asks the presented content, so a tap can expand a temporary notification as well as a live
// activity. Content that is already expanded answers false.
bool NotchEngine::canExpandActiveLiveActivity() const
{
    const NotchContentPointer& content = notchModel().presentedContent();
    if (!content || notchModel().isLiveActivityExpanded) {
        return false;
    }
    return content->isExpandable() && content->expandsOnTap();
}

// MARK: - Expansion without the queue

bool NotchEngine::presentExpanded(const QString& id)
{
    if (notchModel().isLiveActivityExpanded || notchModel().temporaryNotificationContent) {
        return false;
    }
    const NotchContentPointer item = stack_.first(id);
    if (!item || !item->isExpandable() || !item->expandsOnTap()) {
        return false;
    }
    // Set before the writes, so that a command played later still finds this item in front instead
    // of switching back to one of higher priority.
    presentationBoostID_ = id;
    // Both writes share one animation and no phase-out comes between them: the item arrives
    // already expanded.
    withAnimation(animations().expandLiveActivity, [&] {
        setLive(item);
        setExpanded(true);
    });
    return true;
}

// Exchanges the expanded activity for another while the notch stays open. Unlike presentExpanded()
// it asks for isExpandable() alone, so an item that does not expand on a tap can still be reached
// this way.
bool NotchEngine::switchExpanded(const QString& id)
{
    if (!notchModel().isLiveActivityExpanded || notchModel().temporaryNotificationContent) {
        return false;
    }
    const NotchContentPointer item = stack_.first(id);
    if (!item || !item->isExpandable()) {
        return false;
    }
    presentationBoostID_ = id;
    withAnimation(animations().expandLiveActivity, [&] { setLive(item); });
    return true;
}

// MARK: - Records

void NotchEngine::removeDismissedID(const QString& id)
{
    dismissedLiveActivityIDs_.removeAll(id);
}

// Keeps the list in order of dismissal with each id once. With a and b dismissed and then a again,
// the list is b, a, and restoreDismissedLiveActivity() takes a first from the end.
void NotchEngine::recordDismissedLiveActivity(const QString& id)
{
    dismissedLiveActivityIDs_.removeAll(id);
    dismissedLiveActivityIDs_.append(id);
}

// MARK: - Model writes

void NotchEngine::withAnimation(const NotchAnimation& animation, const Step& writes)
{
    // The outer animation is put back afterwards, so scopes can nest and a write after the inner
    // one runs with the animation of the scope around it.
    const NotchAnimation outer = scopeAnimation_;
    scopeAnimation_ = animation;
    writes();
    scopeAnimation_ = outer;
}

// Changes a copy and sets it as a whole. The animation is stored before set(), so that whoever
// reads it on notchModelChanged gets the one belonging to this write.
void NotchEngine::writeModel(const std::function<void(NotchModel&)>& change)
{
    NotchModel next = model_.value();
    change(next);
    modelAnimation_ = scopeAnimation_;
    model_.set(std::move(next));
}

void NotchEngine::setLive(NotchContentPointer item)
{
    writeModel([&](NotchModel& model) { model.liveActivityContent = std::move(item); });
}

void NotchEngine::setTemporary(NotchContentPointer item)
{
    writeModel([&](NotchModel& model) { model.temporaryNotificationContent = std::move(item); });
}

void NotchEngine::setExpanded(bool expanded)
{
    writeModel([&](NotchModel& model) { model.isLiveActivityExpanded = expanded; });
}

// An update in place leaves the item's id as it was; the new token is what tells it apart from no
// change.
void NotchEngine::renewUpdateToken()
{
    writeModel([](NotchModel& model) { model.updateToken = NotchModel::newUpdateToken(); });
}

// MARK: - Queue

void NotchEngine::enqueue(NotchState command)
{
    eventQueue_.push_back(std::move(command));
    processQueue();
}

// Does nothing while a command is in play, and finishCommand() comes back for the rest. The
// command leaves the queue before it plays, so the clean-ups in send() reach waiting commands but
// not the running one.
void NotchEngine::processQueue()
{
    if (isProcessingQueue_ || eventQueue_.empty()) {
        return;
    }
    isProcessingQueue_ = true;
    NotchState command = std::move(eventQueue_.front());
    eventQueue_.pop_front();
    then(0, [this, command = std::move(command)] { executeState(command, [this] { finishCommand(); }); });
}

void NotchEngine::finishCommand()
{
    if (eventQueue_.empty()) {
        isProcessingQueue_ = false;
        return;
    }
    // The flag stays set through the pause, so a command sent meanwhile just joins the queue. It
    // is cleared right before processQueue(), which would otherwise return at once, and which also
    // copes with a queue emptied during the pause.
    then(pauseLength(pacingDelay(), "pacing"), [this] {
        isProcessingQueue_ = false;
        processQueue();
    });
}

// One slot for the pending step is enough for the queue, because isProcessingQueue_ lets a single
// chain of steps run at a time.
void NotchEngine::then(double delaySeconds, Step step)
{
    // Always a scheduled task, also with no delay: a chain of steps never recurses.
    pendingStep_ = scheduler_.schedule(delaySeconds, std::move(step));
}

// With nothing on screen before, there is no phase-out to wait for and the next step follows
// without a pause, though still through the scheduler.
void NotchEngine::pauseAfterPhaseOut(bool hadContent, Step step)
{
    then(hadContent ? pauseLength(hideDelay(), "hide") : 0, std::move(step));
}

double NotchEngine::hideDelay() const
{
    return configuredHideDelay_.value_or(animations().hideShowDelay);
}

double NotchEngine::pacingDelay() const
{
    return configuredQueueDelay_.value_or(animations().queuePacingDelay);
}

NotchContentPointer NotchEngine::stillInStackOrTop(const NotchContentPointer& chosen) const
{
    // An activity chosen before a pause and hidden during it must not come on
    // screen: its hide found it off screen and queued nothing that would take it off.
    if (chosen && !stack_.contains(chosen->id())) {
        // The replacement may be null, which leaves the notch empty.
        return highestPriorityVisibleActivity();
    }
    return chosen;
}

// MARK: - Playing commands

void NotchEngine::executeState(const NotchState& command, Step done)
{
    const NotchModel& model = notchModel();
    switch (command.kind()) {
    case NotchState::Kind::showLiveActivity: {
        removeDismissedID(command.id());
        // The command says that something changed, not what to show. If an activity of priority 80
        // is on screen and one of 50 is sent, the top is still the first, which is just written
        // again with a new token.
        const NotchContentPointer top = highestPriorityVisibleActivity();
        if (sameID(top, model.liveActivityContent)) {
            if (top) {
                setLive(top);
                renewUpdateToken();
            }
            done();
            return;
        }
        showLiveContentTransition(top, std::move(done));
        return;
    }
    case NotchState::Kind::hideLiveActivity:
    case NotchState::Kind::dismissLiveActivity:
        // The activity may have left the screen between sending and playing; the command then has
        // nothing to do.
        if (!hasID(model.liveActivityContent, command.id())) {
            done();
            return;
        }
        showLiveContentTransition(highestPriorityVisibleActivity(), std::move(done));
        return;
    case NotchState::Kind::showTemporaryNotification:
        // An earlier command may have brought this notification up since it was queued, so it is
        // updated in place here as in send().
        if (hasID(model.temporaryNotificationContent, command.id())) {
            currentTemporaryDuration_ = command.duration();
            withAnimation(animations().contentUpdate, [&] {
                setTemporary(command.content());
                renewUpdateToken();
            });
            // Expanded, the notification has no running time. The duration stored above is used
            // when collapseExpandedTransition() brings it back to compact.
            if (!notchModel().isLiveActivityExpanded) {
                restartTemporaryTimer(command.duration());
            }
            done();
            return;
        }
        showTemporaryTransition(command.content(), command.duration(), std::move(done));
        return;
    case NotchState::Kind::hideTemporaryNotification:
        hideTemporaryTransition(command.id(), std::move(done));
        return;
    case NotchState::Kind::collapseExpanded:
        collapseExpandedTransition(std::move(done));
        return;
    }
}

void NotchEngine::showLiveContentTransition(NotchContentPointer item, Step done)
{
    // A live activity does not push a temporary notification aside. It waits in the stack and is
    // considered when the notification ends.
    if (notchModel().temporaryNotificationContent || sameID(item, notchModel().liveActivityContent)) {
        done();
        return;
    }
    // Read before the phase-out clears the model; afterwards it would be false and the hide pause
    // would be left out.
    const bool hadContent = notchModel().hasPresentedContent();
    then(0, [this, hadContent, item = std::move(item), done = std::move(done)]() mutable {
        withAnimation(animations().closeLiveActivity, [&] {
            setExpanded(false);
            setLive(nullptr);
        });
        pauseAfterPhaseOut(hadContent, [this, item = std::move(item), done = std::move(done)] {
            // The item was chosen before the pause, so it is checked against the stack once more.
            withAnimation(animations().contentShow, [&] { setLive(stillInStackOrTop(item)); });
            done();
        });
    });
}

void NotchEngine::showTemporaryTransition(NotchContentPointer item, double duration, Step done)
{
    const bool hadContent = notchModel().hasPresentedContent();
    then(0, [this, hadContent, item = std::move(item), duration, done = std::move(done)]() mutable {
        // The timer and any postponed hide belong to the notification being replaced and must not
        // act on the next one.
        cancelTemporary();
        const NotchAnimations current = animations();
        // The animation is chosen from the state before the writes below. The live activity leaves
        // the model but not the stack, so it can return after the notification.
        withAnimation(notchModel().isLiveActivityExpanded ? current.closeLiveActivity : current.contentHide, [&] {
            if (notchModel().liveActivityContent) {
                setExpanded(false);
                setLive(nullptr);
            }
            setTemporary(nullptr);
        });
        pauseAfterPhaseOut(hadContent, [this, item = std::move(item), duration, done = std::move(done)] {
            withAnimation(animations().contentShow, [&] { setTemporary(item); });
            currentTemporaryDuration_ = duration;
            // The time starts when the content appears: a notification of 3 seconds gets all 3,
            // with waiting in the queue and the hide pause not counted.
            if (!std::isinf(duration)) {
                restartTemporaryTimer(duration);
            }
            done();
        });
    });
}

void NotchEngine::hideTemporaryTransition(const QString& id, Step done)
{
    if (!hasID(notchModel().temporaryNotificationContent, id)) {
        done();
        return;
    }
    // The notification may have been expanded after its hide was queued. The id is kept, and
    // collapseExpandedTransition() carries out the hide.
    if (notchModel().isLiveActivityExpanded) {
        deferredTemporaryHideID_ = id;
        done();
        return;
    }
    // May be null, in which case the notch ends up empty. The choice is checked again after the
    // pause.
    NotchContentPointer next = highestPriorityVisibleActivity();
    then(0, [this, next = std::move(next), done = std::move(done)]() mutable {
        withAnimation(animations().contentHide, [&] { setTemporary(nullptr); });
        currentTemporaryDuration_.reset();
        pauseAfterPhaseOut(true, [this, next = std::move(next), done = std::move(done)] {
            withAnimation(animations().contentShow, [&] { setLive(stillInStackOrTop(next)); });
            done();
        });
    });
}

void NotchEngine::collapseExpandedTransition(Step done)
{
    if (!notchModel().isLiveActivityExpanded) {
        done();
        return;
    }
    // Remembered before the reset, because the choice after the pause depends on it; the reset
    // lets the priority order count again.
    const bool hadBoost = presentationBoostID_.has_value();
    presentationBoostID_.reset();
    // The end of every collapse: a boosted expansion returns to the priority order.
    Step finish = [this, hadBoost, done = std::move(done)] {
        if (hadBoost && notchModel().temporaryNotificationContent) {
            refreshLiveActivityPriorities();
        }
        done();
    };

    if (NotchContentPointer notification = notchModel().temporaryNotificationContent) {
        const std::optional<double> duration = currentTemporaryDuration_;
        // True if the notification's hide came while it was expanded. Compared before the reset
        // below, which would lose the answer.
        const bool hideDeferred = deferredTemporaryHideID_ == notification->id();
        deferredTemporaryHideID_.reset();
        then(0,
            [this, notification = std::move(notification), duration, hideDeferred,
                finish = std::move(finish)]() mutable {
                withAnimation(animations().closeLiveActivity, [&] {
                    setExpanded(false);
                    setTemporary(nullptr);
                });
                pauseAfterPhaseOut(true, [this, notification, duration, hideDeferred, finish = std::move(finish)] {
                    withAnimation(animations().contentShow, [&] {
                        // With a postponed hide the leading live activity takes the notch;
                        // otherwise the same notification returns in compact form.
                        if (hideDeferred) {
                            setLive(highestPriorityVisibleActivity());
                        } else {
                            setTemporary(notification);
                        }
                    });
                    // The full duration runs again, not the rest of it: a notification of 5
                    // seconds expanded after 4 stays another 5 after the collapse.
                    if (!hideDeferred && duration && !std::isinf(*duration)) {
                        restartTemporaryTimer(*duration);
                    }
                    finish();
                });
            });
        return;
    }

    if (NotchContentPointer expanded = notchModel().liveActivityContent) {
        then(0, [this, expanded = std::move(expanded), hadBoost, finish = std::move(finish)]() mutable {
            withAnimation(animations().closeLiveActivity, [&] {
                setExpanded(false);
                setLive(nullptr);
            });
            pauseAfterPhaseOut(true, [this, expanded, hadBoost, finish = std::move(finish)] {
                // The stack is asked again because the activity may have changed during the pause.
                // If its id is gone, an entry with the same stackID counts as its continuation.
                NotchContentPointer successor = stack_.first(expanded->id());
                if (!successor) {
                    successor = stack_.firstWithStackID(expanded->stackID());
                }
                NotchContentPointer choice = successor;
                // Without a boost the collapsed activity stays, even if another ranks higher.
                // After a boost, or when it is gone, the leading activity takes over: a boosted
                // item of priority 10 gives way to one of 50. If nothing leads, the successor
                // remains, possibly null.
                if (hadBoost || !successor) {
                    NotchContentPointer top = highestPriorityVisibleActivity();
                    choice = top ? top : successor;
                }
                withAnimation(animations().contentShow, [&] { setLive(choice); });
                finish();
            });
        });
        return;
    }

    finish(); // expanded with nothing on screen: nothing to write
}

// MARK: - Temporary notifications

void NotchEngine::restartTemporaryTimer(double duration)
{
    temporaryTask_.cancel();
    isHeldHideDue_ = false;
    // An expanded notification has no running timer; the collapse starts one again.
    if (notchModel().isLiveActivityExpanded || std::isinf(duration)) {
        return;
    }
    // The timer remembers whose time it measures, so one that ends late does not hide a different
    // notification.
    std::optional<QString> shownID;
    if (const NotchContentPointer& notification = notchModel().temporaryNotificationContent) {
        shownID = notification->id();
    }
    temporaryTask_ = scheduler_.schedule(duration, [this, shownID] {
        if (shownID && shownID == heldTemporaryID_) {
            qCInfo(lcEngine) << "the temporary notification's time is up: it stays while the pointer rests on it";
            isHeldHideDue_ = true;
        } else if (shownID) {
            hideTemporaryNotification(shownID);
        }
    });
}

// Takes the id of the notification the pointer rests on, or nothing when it leaves. If the time
// ran out during the hold, the release hides it at once: with 3 seconds of time and a release
// after 5, it goes at 5. If time is left, the timer just runs on.
void NotchEngine::holdTemporaryNotification(const std::optional<QString>& id)
{
    const std::optional<QString> released = heldTemporaryID_;
    heldTemporaryID_ = id;
    if (!released || released == id || !isHeldHideDue_) {
        return;
    }
    isHeldHideDue_ = false;
    hideTemporaryNotification(released);
}

// Leaves currentTemporaryDuration_ alone, since handleActiveContentTap() calls this before
// expanding and the collapse needs the duration to start the timer again.
void NotchEngine::cancelTemporary()
{
    temporaryTask_.cancel();
    isHeldHideDue_ = false;
    deferredTemporaryHideID_.reset();
}

// Without an id the notification on screen is meant; with one, a different notification on screen
// is left alone. If it is expanded, the hide is noted and waits for the collapse.
void NotchEngine::hideTemporaryNotification(const std::optional<QString>& id)
{
    const NotchContentPointer& notification = notchModel().temporaryNotificationContent;
    if (!notification) {
        return;
    }
    const QString target = id.value_or(notification->id());
    if (notification->id() != target) {
        return;
    }
    if (notchModel().isLiveActivityExpanded) {
        deferredTemporaryHideID_ = target;
        return;
    }
    cancelTemporary();
    send(NotchState::hideTemporaryNotification(target));
}

// MARK: - Dismiss and restore

void NotchEngine::dismissActiveContent()
{
    // A temporary notification is dismissed before any live activity. Its record keeps the whole
    // duration, so a restored one runs its full time again.
    if (const NotchContentPointer notification = notchModel().temporaryNotificationContent) {
        if (notification->isRestorable()) {
            lastDismissedContent_ = RestorableDismissedContent {RestorableDismissedContent::Kind::temporary,
                notification, currentTemporaryDuration_.value_or(untilHidden)};
        }
        hideTemporaryNotification();
        return;
    }
    if (const NotchContentPointer live = notchModel().liveActivityContent) {
        const QString id = live->id();
        // An activity that cannot be restored leaves the stack. A restorable one stays there and
        // is marked as dismissed, so the choice of the next activity passes over it until it is
        // restored or shown again.
        if (!live->isRestorable()) {
            send(NotchState::hideLiveActivity(id));
            return;
        }
        lastDismissedContent_ = RestorableDismissedContent {RestorableDismissedContent::Kind::live, live, 0};
        recordDismissedLiveActivity(id);
        send(NotchState::dismissLiveActivity(id));
    }
}

void NotchEngine::restoreDismissedContent()
{
    // With no recorded item, the list of dismissed ids is still tried, latest first.
    if (!lastDismissedContent_) {
        restoreDismissedLiveActivity(std::nullopt);
        return;
    }
    // Copied because the record is cleared before the command is sent; one dismissal is thus
    // restored once.
    const RestorableDismissedContent dismissed = *lastDismissedContent_;
    lastDismissedContent_.reset();
    if (dismissed.kind == RestorableDismissedContent::Kind::temporary) {
        send(NotchState::showTemporaryNotification(dismissed.item, dismissed.duration));
    } else {
        restoreDismissedLiveActivity(dismissed.item->id());
    }
}

void NotchEngine::restoreDismissedLiveActivity(const std::optional<QString>& preferredID)
{
    if (preferredID) {
        dismissedLiveActivityIDs_.removeAll(*preferredID);
        if (NotchContentPointer item = stack_.first(*preferredID)) {
            send(NotchState::showLiveActivity(std::move(item)));
            return;
        }
    }
    // Goes back from the latest dismissal and drops ids whose activity is no longer in the stack,
    // until one can be shown or the list is empty.
    while (!dismissedLiveActivityIDs_.isEmpty()) {
        const QString id = dismissedLiveActivityIDs_.takeLast();
        if (NotchContentPointer item = stack_.first(id)) {
            send(NotchState::showLiveActivity(std::move(item)));
            return;
        }
    }
}

// MARK: - Pointer and outline

void NotchEngine::handleActiveContentTap()
{
    if (!canExpandActiveLiveActivity()) {
        return;
    }
    // Stops the time of a notification while the user has it open.
    if (notchModel().temporaryNotificationContent) {
        cancelTemporary();
    }
    withAnimation(animations().expandLiveActivity, [&] { setExpanded(true); });
}

void NotchEngine::openActiveWindowLink()
{
    if (const NotchContentPointer& content = notchModel().presentedContent()) {
        if (const std::function<void()> link = content->windowLink()) {
            link();
        }
    }
}

void NotchEngine::handleOutsideClick()
{
    // With the notch locked in the user defaults, a click outside leaves the expanded content
    // open.
    if (!defaults_.boolValue(QStringLiteral("isNotchLocked")) && notchModel().isLiveActivityExpanded) {
        send(NotchState::collapseExpanded());
    }
}

void NotchEngine::handleStrokeVisibility()
{
    if (const NotchContentPointer& content = notchModel().presentedContent()) {
        cachedStrokeColor_.set(content->strokeColor());
        showNotch_.set(true);
        return;
    }
    // A transition leaves the model empty for the hide delay between two items. With a delay of
    // 0.3 the new item is due at 0.3 and the check at 0.31, so the outline does not vanish in
    // between.
    const double delay = pauseLength(hideDelay(), "hide") + strokeCheckMargin;
    // Each call checks at its own time; the check holds the engine weakly.
    scheduler_
        .schedule(delay,
            [engine = QPointer<NotchEngine>(this)] {
                if (NotchEngine* self = engine.data()) {
                    self->clearStrokeIfNothingPresented();
                }
            })
        .detach();
}

// Looks at the model at the time of the check, so content that has arrived since keeps its
// outline.
void NotchEngine::clearStrokeIfNothingPresented()
{
    if (!notchModel().hasPresentedContent()) {
        cachedStrokeColor_.set(QColor(Qt::transparent));
        showNotch_.set(false);
    }
}

} // namespace larkspire
