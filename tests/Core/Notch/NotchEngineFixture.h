/*
 * Lets a test drive a NotchEngine by hand: commands go in through send() and its wrappers, time
 * moves only when the test runs or advances the clock, and published models come out as short
 * strings. A subscription made in makeEngine() collects these strings with their times until
 * takeChanges() hands them over and clears both lists. The names of the animations can be read
 * back because the engine is given the same set that animationName() searches.
 */
#pragma once

// An engine on a ManualScheduler with animations that tell apart, and a record
// of every model it publishes, written as "live/temporary[+ expanded][*new token]@animation".

#include "Core/Notch/NotchEngine.h"
#include "Foundation/ManualScheduler.h"
#include "Support/InMemoryUserDefaults.h"
#include "TestNotchContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace larkspire::testing {

// Every animation an ease-out of its own length, so a recorded change names its animation.
inline NotchAnimations distinctAnimations()
{
    NotchAnimations set;
    set.contentUpdate = NotchAnimation::easeOut(0.01);
    set.contentHide = NotchAnimation::easeOut(0.02);
    set.contentShow = NotchAnimation::easeOut(0.03);
    set.expandLiveActivity = NotchAnimation::easeOut(0.04);
    set.closeLiveActivity = NotchAnimation::easeOut(0.05);
    // These are pauses and not animations, so they have no name in the record.
    set.hideShowDelay = 0.3;
    set.queuePacingDelay = 0.1;
    return set;
}

inline QString animationName(const NotchAnimation& animation)
{
    // Animations are compared by value and the first match wins, so two equal lengths in the set
    // would both be reported under the earlier name.
    const NotchAnimations set = distinctAnimations();
    const std::pair<NotchAnimation, const char*> names[]
        = {{set.contentUpdate, "update"}, {set.contentHide, "hide"}, {set.contentShow, "show"},
            {set.expandLiveActivity, "expand"}, {set.closeLiveActivity, "close"}, {NotchAnimation(), "none"}};
    for (const auto& [candidate, name] : names) {
        if (candidate == animation) {
            return QString::fromLatin1(name);
        }
    }
    // An animation from outside the set does not fail here. It appears as "other" in the record
    // and fails the comparison there.
    return QStringLiteral("other");
}

inline QString describe(const NotchModel& model)
{
    const auto idOf = [](const NotchContentPointer& item) { return item ? item->id() : QStringLiteral("-"); };
    // An expanded live activity "a" with no notification gives "a/-+": the plus sign ends the
    // text, although it speaks of the live part.
    return idOf(model.liveActivityContent) + u'/' + idOf(model.temporaryNotificationContent)
        + (model.isLiveActivityExpanded ? QStringLiteral("+") : QString());
}

class NotchEngineFixture : public ::testing::Test {
protected:
    NotchEngineFixture() { makeEngine(); }

    void makeEngine(std::optional<double> hideDelay = std::nullopt, std::optional<double> queueDelay = std::nullopt)
    {
        changes.clear();
        // Must come before the new engine is assigned, since that assignment destroys the engine
        // being watched.
        subscription.cancel();
        engine = std::make_unique<NotchEngine>(
            clock, defaults, [] { return distinctAnimations(); }, hideDelay, queueDelay);
        // Read before subscribing, so the first recorded change is compared with this engine's
        // starting token and not with one left from an earlier engine.
        lastToken = engine->notchModel().updateToken;
        // The model delivered on subscribing is dropped, so the record starts with the first real
        // change.
        subscription = engine->notchModelPublisher().subscribe(nullptr,
            [this](const NotchModel& model) {
                const bool newToken = model.updateToken != lastToken;
                lastToken = model.updateToken;
                // The animation is read from the engine while it publishes, so each entry names
                // the one in force for that very change.
                changes << describe(model) + (newToken ? QStringLiteral("*") : QString()) + u'@'
                        + animationName(engine->modelAnimation());
                changeTimes.push_back(clock.now());
            },
            {.dropFirst = true});
    }

    static NotchContentPointer item(const QString& id, int priority = 0, TestContentOptions options = {})
    {
        // Overwrites any id or priority already in the options; the two arguments decide.
        options.id = id;
        options.priority = priority;
        return makeContent(std::move(options));
    }
    static NotchContentPointer expandable(const QString& id, int priority = 0)
    {
        return item(id, priority, {.isExpandable = true});
    }

    void send(const NotchState& command) { engine->send(command); }
    void showLive(const NotchContentPointer& content) { send(NotchState::showLiveActivity(content)); }
    void showTemporary(const NotchContentPointer& content, double duration = 2)
    {
        send(NotchState::showTemporaryNotification(content, duration));
    }

    // Lets every queued command play to its end (time moves on as it must).
    void playQueue()
    {
        // Ends when the engine has finished or the scheduler has nothing left to run, so a stuck
        // queue cannot loop for ever. A notification may still be on screen afterwards.
        while (engine->isProcessingQueue() && clock.runNext()) {
        }
    }

    std::vector<std::string> takeChanges()
    {
        std::vector<std::string> taken;
        for (const QString& change : changes) {
            taken.push_back(change.toStdString());
        }
        changes.clear();
        changeTimes.clear();
        return taken;
    }

    std::string screen() const { return describe(engine->notchModel()).toStdString(); }
    QStringList stackIDs() const
    {
        QStringList ids;
        for (const auto& entry : engine->activeLiveActivities()) {
            // Lists id() and not stackID(), in the engine's order, so a test can see which of two
            // items sharing a stack id is present.
            ids << entry->id();
        }
        return ids;
    }

    // The order of these members matters: the engine is given the clock and the defaults, so both
    // must be destroyed after it, while the subscription goes before it.
    ManualScheduler clock;
    larkspire::testing::InMemoryUserDefaults defaults;
    std::unique_ptr<NotchEngine> engine;
    Subscription subscription;
    QUuid lastToken;
    QStringList changes;
    std::vector<double> changeTimes;
};

} // namespace larkspire::testing
