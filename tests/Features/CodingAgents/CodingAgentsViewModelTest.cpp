/*
 * Tests how the view model filters, orders and announces sessions, using lists handed in directly
 * and a clock that moves only when told to. A published list passes through the monitor's callback
 * into the model, which drops sessions that are too old, puts finished ones first and raises an
 * event when the leading session calls for it. The model's dates and its timers come from the same
 * manual clock, so ageing can be checked to fractions of a second without waiting.
 */
#include "Features/CodingAgents/CodingAgentsViewModel.h"

#include "Foundation/ManualScheduler.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A monitor the test hands lists through, as the real one does on the main thread.
class HandFedMonitor final : public AgentSessionMonitoring {
public:
    void setOnSessionsChange(SessionsChange callback) override { callback_ = std::move(callback); }
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    // The callback must be set by now. Tests publish without starting the monitor, so building the
    // model has to be enough to connect it.
    void publish(const QList<AgentSession>& sessions) { callback_(sessions); }

    int starts = 0;
    int stops = 0;

private:
    SessionsChange callback_;
};

class CodingAgentsViewModelTest : public ::testing::Test {
protected:
    // The date is the manual clock plus a fixed offset, so advancing the clock ages the sessions
    // and fires the timers in step.
    AgentDate now() const { return 1000000 + clock.now(); }
    AgentSession working(const char* id, double secondsAgo) const
    {
        AgentSession session = AgentSession::fresh(QString::fromLatin1(id), AIUsageTool::codex);
        session.lastActivityAt = now() - secondsAgo;
        return session;
    }
    AgentSession finished(const char* id, double secondsAgo) const
    {
        AgentSession session = working(id, secondsAgo);
        // The finish time equals the last activity, so the given age also counts against the
        // shorter limit for finished sessions.
        session.phase = AgentPhase::finished;
        session.finishedAt = session.lastActivityAt;
        return session;
    }
    QStringList ids() const
    {
        QStringList result;
        for (const AgentSession& session : model.sessions()) {
            result.append(session.id);
        }
        return result;
    }

    // The model takes the clock, monitor and notifications by name, so they are declared before
    // it. The event list likewise precedes the subscription that appends to it.
    ManualScheduler clock;
    HandFedMonitor monitor;
    NotificationCenter notifications;
    CodingAgentsViewModel model {monitor, clock, notifications, [this] { return now(); }};
    QList<CodingAgentEvent> events;
    Subscription subscription = model.event.subscribe(nullptr, [this](const CodingAgentEvent& e) { events.append(e); });
};

TEST_F(CodingAgentsViewModelTest, KeepsRecentSessionsFinishedFirstThenNewest)
{
    // Three of the six are dropped: "old" has reached the 600 s limit for working sessions, "gone"
    // the 60 s limit for finished ones, and "unseen" is finished but has no finish time. "F" leads
    // although both working sessions were active more recently.
    monitor.publish(
        {working("W1", 5), working("W2", 1), finished("F", 10), working("old", 600), finished("gone", 60), [&] {
             AgentSession unseen = working("unseen", 1);
             unseen.phase = AgentPhase::finished;
             return unseen;
         }()});
    EXPECT_EQ(ids(), (QStringList {"F", "W2", "W1"}));
    EXPECT_EQ(model.primarySession()->id, QStringLiteral("F"));
    EXPECT_EQ(events, (QList<CodingAgentEvent> {CodingAgentEvent::started}));
    EXPECT_EQ(model.accessibilityText(), QStringLiteral("Codex: Done \u00B7 your turn"));

    // The model asks this function while applying, so a changed answer shows only after apply().
    model.setShowsFinishedSessions([] { return false; });
    model.apply();
    EXPECT_EQ(ids(), (QStringList {"W2", "W1"}));
    // Hiding "F" leaves a working session in front, which is a mere change of rank; its return
    // below puts a finished session in front and counts as a start.
    EXPECT_EQ(events.last(), CodingAgentEvent::reranked);
    model.setShowsFinishedSessions([] { return true; });
    model.apply();
    EXPECT_EQ(ids(), (QStringList {"F", "W2", "W1"}));
    EXPECT_EQ(events.last(), CodingAgentEvent::started);
}

TEST_F(CodingAgentsViewModelTest, EventsFollowTheFirstSession)
{
    int changes = 0;
    QObject::connect(&model, &CodingAgentsViewModel::sessionsChanged, [&changes] { ++changes; });
    const AgentSession w = working("W", 1);
    monitor.publish({w});
    // An equal list is not a change: neither the signal nor the event is raised a second time.
    monitor.publish({w});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(events, (QList<CodingAgentEvent> {CodingAgentEvent::started}));

    AgentSession done = w;
    done.phase = AgentPhase::finished;
    done.finishedAt = now();
    monitor.publish({done});
    // The same session id starts anew when its turn finishes, as its phase has changed.
    EXPECT_EQ(events.last(), CodingAgentEvent::started);
    events.clear();
    // The newcomer finished 30 s ago and ranks behind the one just finished, so the leader stays
    // and no event follows.
    monitor.publish({done, finished("other", 30)});
    EXPECT_TRUE(events.isEmpty());
    monitor.publish({finished("other", 30)});
    EXPECT_EQ(events, (QList<CodingAgentEvent> {CodingAgentEvent::started}));
    monitor.publish({working("again", 0)});
    // A working session taking over from a finished one only reranks, even though its id is new.
    EXPECT_EQ(events.last(), CodingAgentEvent::reranked);

    // The finished session leaves 60 s after it finished, by itself.
    monitor.publish({finished("last", 0)});
    events.clear();
    clock.advance(59.9);
    EXPECT_EQ(ids(), QStringList {"last"});
    clock.advance(0.2);
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(events, (QList<CodingAgentEvent> {CodingAgentEvent::stopped}));
}

TEST_F(CodingAgentsViewModelTest, AWorkingSessionAgesOutAtSixHundredSeconds)
{
    monitor.publish({working("W", 590)});
    EXPECT_EQ(ids(), QStringList {"W"});
    // The session is 590 s old, so 10 s remain to the limit; the timer adds 0.05 s so that the age
    // is surely past 600 s when it fires.
    EXPECT_NEAR(clock.timeToNext(), 10.05, 1e-6);
    clock.advance(10.1);
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(events.last(), CodingAgentEvent::stopped);
    // With no session left to age, no timer may remain scheduled.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(CodingAgentsViewModelTest, StartsAndStopsTheMonitorOnce)
{
    // A stop without a start does not reach the monitor, and neither does a second start while it
    // is running.
    model.stopMonitoring();
    EXPECT_EQ(monitor.stops, 0);
    model.startMonitoring();
    model.startMonitoring();
    EXPECT_EQ(monitor.starts, 1);
    monitor.publish({working("W", 0)});
    model.stopMonitoring();
    EXPECT_EQ(monitor.stops, 1);
    // Stopping empties the list at once, without the monitor publishing an empty one.
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(events.last(), CodingAgentEvent::stopped);
}

TEST_F(CodingAgentsViewModelTest, TheViewsReadPlainMaps)
{
    AgentSession session = working("/logs/a.jsonl", 1);
    session.tool = AIUsageTool::claudeCode;
    session.turnStartedAt = now() - 247;
    session.files = {{QStringLiteral("/r/src/main.cpp"), 3, 1}, {QStringLiteral("/r/b.txt"), 2, 4}};
    session.limits = AgentRateLimits {AgentRateLimits::Window {42.5, qint64(300), std::nullopt},
        AgentRateLimits::Window {90, std::nullopt, std::nullopt}, std::nullopt};
    monitor.publish({session});
    const QVariantMap view = model.primarySessionForView();
    EXPECT_EQ(view.value(QStringLiteral("toolName")), QStringLiteral("Claude Code"));
    // The counts are sums over the files: 3 + 2 lines added and 1 + 4 removed.
    EXPECT_EQ(view.value(QStringLiteral("addedLines")).toLongLong(), 5);
    EXPECT_EQ(view.value(QStringLiteral("removedLines")).toLongLong(), 5);
    const QVariantMap limits = view.value(QStringLiteral("limits")).toMap();
    EXPECT_EQ(
        limits.value(QStringLiteral("primary")).toMap().value(QStringLiteral("percentText")), QStringLiteral("43%"));
    EXPECT_EQ(limits.value(QStringLiteral("primary")).toMap().value(QStringLiteral("label")), QStringLiteral("5h"));
    // The second window has no length, so its label is the fallback for that position; the first
    // has 300 minutes and gives "5h".
    EXPECT_EQ(limits.value(QStringLiteral("secondary")).toMap().value(QStringLiteral("label")), QStringLiteral("Week"));
    // The view's times are in milliseconds, hence the factor of 1000; 247 s is 4 × 60 + 7.
    EXPECT_EQ(CodingAgentsViewModel::elapsed(view.value(QStringLiteral("turnStartedAt")).toDouble(), now() * 1000),
        QStringLiteral("4m 7s"));
}

} // namespace
} // namespace larkspire
