/*
 * Builds a small world for QML tests out of real view models, with only the session monitor
 * replaced by one that is fed by hand. Calls from QML make up a list of sessions and publish it
 * through that monitor, so the agents model filters and orders it as usual. The usage model is
 * instead replaced as a whole whenever its folder may have changed, and a signal tells bindings to
 * fetch the new one. Requests to open the home page arrive as notifications and are counted in a
 * string.
 */
#pragma once

// What the coding-agent view tests work with (the singleton
// "CodingAgentsViewsFixture" of "import LarkspireTest"): a coding-agents view
// model whose sessions the test sets, the media settings, and an AI usage
// model over a private home with one Codex log of today.

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/AIUsage/AIUsageViewModel.h"
#include "Features/CodingAgents/CodingAgentsViewModel.h"
#include "Foundation/EventLoopScheduler.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>

#include <memory>

// The agents and media models are members that live as long as the fixture, so their properties
// are constant. The usage pointer changes, so it needs a notify signal.
class CodingAgentsViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::CodingAgentsViewModel* agents READ agents CONSTANT)
    Q_PROPERTY(larkspire::MediaAndFilesSettingsStore* media READ media CONSTANT)
    Q_PROPERTY(larkspire::AIUsageViewModel* usage READ usage NOTIFY usageChanged)
    Q_PROPERTY(QString homeRequests READ homeRequests NOTIFY homeRequested)
public:
    CodingAgentsViewsFixture()
    {
        QDir().mkpath(home_.file(QStringLiteral(".codex/sessions")));
        QFile log(home_.file(QStringLiteral(".codex/sessions/today.jsonl")));
        if (log.open(QIODevice::WriteOnly)) {
            // The time stamp is taken in UTC when the fixture is built, and the two token counts
            // add up to 1,234,567.
            log.write(
                QStringLiteral(
                    R"({"timestamp":"%1","type":"event_msg","payload":{"type":"token_count","info":{"total_token_usage":{"input_tokens":1200000,"output_tokens":34567}}}})")
                    .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                    .toUtf8()
                + '\n');
        }
        // Opening for writing creates the file, and nothing is put into it, so the reader also
        // meets a log of zero bytes.
        QFile unreadable(home_.file(QStringLiteral(".codex/sessions/empty.jsonl")));
        unreadable.open(QIODevice::WriteOnly);
        homeObservation_
            = notifications_.observe(QStringLiteral("LarkspireOpenHome"), this, [this](const larkspire::Notification&) {
                  // One character is added per request, so the length of the string is the count
                  // and two requests differ from one.
                  homeRequests_ += u'x';
                  Q_EMIT homeRequested();
              });
        resetUsage();
    }

    larkspire::CodingAgentsViewModel* agents() { return &agents_; }
    larkspire::MediaAndFilesSettingsStore* media() { return &media_; }
    larkspire::AIUsageViewModel* usage() { return usage_.get(); }
    QString homeRequests() const { return homeRequests_; }

    // `count` sessions of Codex; the first finished or working with `steps` steps,
    // a status and, `withSummary`, two changed files and both rate-limit windows.
    Q_INVOKABLE void showSessions(int count, bool finished, int steps, bool withSummary = true)
    {
        QList<larkspire::AgentSession> sessions;
        // The agents model reads the same system clock in the same unit, seconds with a fraction,
        // so the ages set here hold when it filters the list.
        const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000;
        for (int i = 0; i < count; ++i) {
            // The first session is Codex's and all later ones are Claude Code's. The index makes
            // each id distinct.
            auto session = larkspire::AgentSession::fresh(QStringLiteral("/logs/%1.jsonl").arg(i),
                i == 0 ? larkspire::AIUsageTool::codex : larkspire::AIUsageTool::claudeCode);
            session.phase = larkspire::AgentPhase::working;
            // Each session is one second older than the one before, so the model keeps them in the
            // order made.
            session.lastActivityAt = now - i;
            // The tags make a view that renders rich text look different from one that shows the
            // text as it stands.
            session.project = QStringLiteral("<b>api</b>");
            session.title = QStringLiteral("Add the <i>tests</i>");
            session.turnStartedAt = now - 247;
            for (int s = 0; s < steps; ++s) {
                // The final flag is true for all but the last step: with three steps it is true,
                // true, false. Each session gets the same steps, not just the first.
                session.steps.append({QStringLiteral("s%1").arg(s), larkspire::AgentStep::Kind::run,
                    QStringLiteral("Running step %1").arg(s), QStringLiteral("Ran step %1").arg(s), s < steps - 1});
            }
            session.status = QStringLiteral("Planning");
            if (withSummary) {
                session.files = {{QStringLiteral("/r/a.cpp"), 3, 1}, {QStringLiteral("/r/b.cpp"), 2, 0}};
                session.limits
                    = larkspire::AgentRateLimits {larkspire::AgentRateLimits::Window {42.5, qint64(300), std::nullopt},
                        larkspire::AgentRateLimits::Window {95, qint64(10080), std::nullopt}, std::nullopt};
            }
            // A finish time one second ago is needed for the session to be shown at all, and it
            // leaves the list when 60 s have passed since then.
            if (i == 0 && finished) {
                session.phase = larkspire::AgentPhase::finished;
                session.finishedAt = now - 1;
            }
            sessions.append(session);
        }
        // This replaces the earlier list, so a count of 0 clears the view.
        monitor_.publish(sessions);
    }
    // Passing false deletes the whole .codex folder with its logs; passing true leaves the disk as
    // it is. Either way a new usage model is built.
    Q_INVOKABLE void useUsageRoot(bool exists)
    {
        if (!exists) {
            QDir(home_.file(QStringLiteral(".codex"))).removeRecursively();
        }
        resetUsage();
    }

Q_SIGNALS:
    void usageChanged();
    void homeRequested();

private:
    class HandFedMonitor final : public larkspire::AgentSessionMonitoring {
    public:
        void setOnSessionsChange(SessionsChange callback) override { callback_ = std::move(callback); }
        void startMonitoring() override { }
        void stopMonitoring() override { }
        void publish(const QList<larkspire::AgentSession>& sessions) { callback_(sessions); }

    private:
        SessionsChange callback_;
    };

    void resetUsage()
    {
        // The new model is complete before the old one is destroyed, and the signal comes last so
        // that bindings reading the property again get the new pointer.
        usage_ = std::make_unique<larkspire::AIUsageViewModel>(
            larkspire::AIUsageReader({std::nullopt, {}, home_.file(QStringLiteral(".codex/sessions")),
                home_.file(QStringLiteral(".claude/projects"))}),
            defaults_);
        Q_EMIT usageChanged();
    }

    // Members are destroyed in reverse order, so the home observation ends before the notification
    // center goes, and the models go before the monitor, scheduler and defaults they were given.
    larkspire::testing::TemporaryFolder home_;
    larkspire::testing::InMemoryUserDefaults defaults_;
    larkspire::EventLoopScheduler scheduler_;
    larkspire::NotificationCenter notifications_;
    HandFedMonitor monitor_;
    larkspire::CodingAgentsViewModel agents_ {
        monitor_, scheduler_, notifications_, [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; }};
    larkspire::MediaAndFilesSettingsStore media_ {defaults_};
    std::unique_ptr<larkspire::AIUsageViewModel> usage_;
    QString homeRequests_;
    larkspire::Subscription homeObservation_;
};
