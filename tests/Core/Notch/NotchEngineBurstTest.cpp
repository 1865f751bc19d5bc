/*
 * Throws long random runs of commands at the engine and checks after each step that its stack, its
 * screen and its list of dismissals still fit together. step() draws one action and its arguments,
 * checkInvariants() looks at the result, and the clock then moves by a random amount before a
 * second look. All draws come from one generator seeded by the test parameter, so a failing seed
 * can be run again. The latest actions are kept as text and printed with a failure.
 */
#include "NotchEngineFixture.h"

#include <deque>
#include <limits>
#include <random>
#include <set>

using namespace larkspire;
using namespace larkspire::testing;

namespace {

struct LiveKind {
    const char* id;
    int priority;
    bool isExpandable;
    bool isRestorable;
    // Null leaves the option unset, so the content keeps its default. The two onboarding kinds
    // share a value and so compete for one place in the stack.
    const char* stackID;
};

// Live activities of several features, with their usual priorities and flags.
const LiveKind liveKinds[] = {
    {"download.active", 3, true, true, nullptr},
    {"clock.timer", 7, true, true, nullptr},
    {"codingAgents.session", 7, true, true, nullptr},
    {"nowPlaying", 6, true, true, nullptr},
    {"calendar.upcoming", 8, true, true, nullptr},
    {"focus.on", 1, true, true, nullptr},
    {"lockScreen", 10003, false, true, nullptr},
    {"clipboard.history", 10000, true, false, nullptr},
    {"onboarding.first", 10004, false, false, "onboarding"},
    {"onboarding.second", 10004, false, false, "onboarding"},
};

const char* const temporaryKinds[]
    = {"hud.system", "wifi.connected", "battery.charger", "screenshot", "messages.notification"};

// Ordinary lengths are mixed with zero, infinite, NaN and negative ones, since the invariants must
// hold whatever duration arrives.
const double durations[]
    = {0, 0.5, 2, 6, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -1};

// The repeated zero is a weight: two picks in nine leave the clock still, so several commands can
// land at the same instant.
const double timeSteps[] = {0, 0, 0.05, 0.1, 0.2, 0.35, 0.5, 1, 3};

class NotchEngineBurst : public NotchEngineFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    template <typename T, std::size_t N> const T& pick(const T (&items)[N])
    {
        // Both ends of the distribution are included, hence N - 1. The draw uses the shared
        // generator, so one more or one fewer call changes everything that follows for a seed.
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
    }

    NotchContentPointer liveItem(const LiveKind& kind)
    {
        TestContentOptions options;
        options.id = QString::fromLatin1(kind.id);
        options.priority = kind.priority;
        if (kind.stackID) {
            options.stackID = QString::fromLatin1(kind.stackID);
        }
        options.isExpandable = kind.isExpandable;
        options.isRestorable = kind.isRestorable;
        // Each item gets a new number, so two shows of the same id still carry different content.
        options.revision = ++revision;
        return makeContent(std::move(options));
    }

    bool isIdle() const { return !engine->isProcessingQueue() && engine->queuedCommands().empty(); }

    void note(const QString& action)
    {
        recent.push_back(action.toStdString());
        // A step writes one or two lines, so the 40 kept here cover the last 20 to 40 steps.
        if (recent.size() > 40) {
            recent.pop_front();
        }
    }

    void step()
    {
        // Sixteen equally likely values, some sharing a branch: a live show has three, a live hide
        // and a temporary show two each, the others one.
        const int action = std::uniform_int_distribution<int>(0, 15)(random);
        note(QStringLiteral("[%1] action %2 on %3").arg(clock.now()).arg(action).arg(describe(engine->notchModel())));
        switch (action) {
        case 0:
        case 1:
        case 2: {
            const NotchContentPointer content = liveItem(pick(liveKinds));
            note(u"show " + content->id());
            showLive(content);
            break;
        }
        case 3:
        case 4: {
            const QString id = QString::fromLatin1(pick(liveKinds).id);
            note(u"hide " + id);
            send(NotchState::hideLiveActivity(id));
        } break;
        case 5:
        case 6: {
            TestContentOptions options;
            options.id = QString::fromLatin1(pick(temporaryKinds));
            // The screenshot is the only temporary kind that can expand, which lets a tap meet
            // both sorts of notification.
            options.isExpandable = options.id == u"screenshot";
            options.revision = ++revision;
            showTemporary(makeContent(std::move(options)), pick(durations));
            break;
        }
        case 7:
            send(NotchState::hideTemporaryNotification(QString::fromLatin1(pick(temporaryKinds))));
            break;
        case 8:
            send(NotchState::collapseExpanded());
            break;
        case 9:
            engine->dismissActiveContent();
            break;
        case 10:
            engine->restoreDismissedContent();
            break;
        case 11:
            engine->handleActiveContentTap();
            break;
        case 12:
            engine->handleOutsideClick();
            break;
        case 13:
            // The user expands or switches at a quiet moment.
            if (isIdle()) {
                const QString id = QString::fromLatin1(pick(liveKinds).id);
                note(u"expand " + id);
                // switchExpanded() runs only if presentExpanded() returned false. Both may refuse,
                // for example when the id is not in the stack, and that is fine here.
                engine->presentExpanded(id) || engine->switchExpanded(id);
            }
            break;
        case 14:
            engine->clearPresentationBoostIfCollapsed();
            break;
        case 15:
            engine->refreshLiveActivityPriorities();
            break;
        }
    }

    void checkInvariants(int index) const
    {
        std::string history;
        for (const std::string& line : recent) {
            history += line + "\n";
        }
        SCOPED_TRACE(::testing::Message() << "seed " << GetParam() << ", step " << index << "\n" << history);
        const auto& stack = engine->activeLiveActivities();
        std::set<QString> stackIDs;
        for (const auto& entry : stack) {
            // insert() reports false for a value already in the set, so a second entry with the
            // same stack id fails at once.
            EXPECT_TRUE(stackIDs.insert(entry->stackID()).second)
                << "two entries for " << entry->stackID().toStdString();
        }
        for (std::size_t i = 1; i < stack.size(); ++i) {
            // Higher priority comes first, and equal priorities are ordered by id: at 7,
            // clock.timer stands before codingAgents.session. Starting at 1 lets an empty stack or
            // a single entry pass.
            const bool ordered = stack[i - 1]->priority() > stack[i]->priority()
                || (stack[i - 1]->priority() == stack[i]->priority() && stack[i - 1]->id() <= stack[i]->id());
            EXPECT_TRUE(ordered) << "stack out of order at " << i;
        }
        const NotchModel& model = engine->notchModel();
        // A notification takes the place of the live activity, so a model may hold one or the
        // other, or neither, but not both.
        EXPECT_FALSE(model.liveActivityContent && model.temporaryNotificationContent);
        const QStringList& dismissed = engine->dismissedLiveActivityIDs();
        // A set drops duplicates, so equal sizes mean that no id was dismissed twice.
        EXPECT_EQ(std::set<QString>(dismissed.begin(), dismissed.end()).size(), std::size_t(dismissed.size()));
        // One exception: the user expanded a dismissed activity directly (the
        // direct expansion does not consult dismissals); it holds the screen
        // until the collapse.
        const bool expandedDismissed = model.isLiveActivityExpanded && model.liveActivityContent
            && engine->presentationBoostID() == model.liveActivityContent->id()
            && dismissed.contains(model.liveActivityContent->id());
        // While commands are still playing, the screen may lag behind the stack, and a
        // notification hides the live activity. The comparison is therefore made only when neither
        // is the case.
        if (isIdle() && !model.temporaryNotificationContent && !expandedDismissed) {
            const NotchContentPointer top = engine->highestPriorityVisibleActivity();
            // Null becomes an empty id, so an empty screen matches only when no activity is left
            // to show.
            const auto idOf = [](const NotchContentPointer& item) { return item ? item->id() : QString(); };
            EXPECT_EQ(idOf(model.liveActivityContent).toStdString(), idOf(top).toStdString());
        }
    }

    std::deque<std::string> recent;
    std::mt19937 random {GetParam()};
    int revision = 0;
};

} // namespace

TEST_P(NotchEngineBurst, InvariantsHoldAfterEveryStep)
{
    // A quick animation preset: the burst is dense compared with the pauses.
    makeEngine(0.2, 0.05);
    constexpr int steps = 600;
    for (int index = 0; index < steps; ++index) {
        // The state is checked twice per step: right after the command, then after the clock has
        // moved and scheduled work may have run.
        step();
        checkInvariants(index);
        clock.advance(pick(timeSteps));
        checkInvariants(index);
        // Stops at the first broken step, because the later ones would mostly report its
        // consequences and bury the useful history.
        if (HasFailure()) {
            return;
        }
    }
    // Sixty seconds exceed the longest finite duration of 6. If a notification is still up after
    // that, the last check skips the comparison with the stack.
    clock.advance(60);
    playQueue();
    checkInvariants(steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NotchEngineBurst, ::testing::Values(1u, 7u, 42u, 2024u, 99991u));
