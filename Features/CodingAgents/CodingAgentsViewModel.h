#pragma once

// Stands between the session monitor and the notch: keeps the sessions worth
// showing (working ones for 600 s after their last activity, finished ones
// for 60 s after they finished, while finished sessions may be shown), in
// display order (finished first, then the most recently active), and
// announces when the live activity has to appear, disappear or be ranked
// again. It re-evaluates itself when the next session ages out, so stale
// sessions go without a new log line. The views read the sessions as plain
// maps. Main thread only.

#include "AIUsageTool.h"
#include "AgentSessionMonitoring.h"
#include "CodingAgentEvent.h"

#include "Core/FeatureServices/CodingAgentsMonitoring.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/PassthroughSubject.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace larkspire {

class CodingAgentIcons;

class CodingAgentsViewModel : public QObject, public CodingAgentsMonitoring {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coding-agents feature")
    Q_PROPERTY(QVariantList sessions READ sessionsForView NOTIFY sessionsChanged)
    Q_PROPERTY(QVariantMap primarySession READ primarySessionForView NOTIFY sessionsChanged)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY sessionsChanged)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY sessionsChanged)
public:
    static constexpr double workingWindow = 600;
    static constexpr double finishedWindow = 60;
    static constexpr double expirySlack = 0.05;

    // `icons` finds the agents' application icons; none: the badges draw their symbols.
    CodingAgentsViewModel(AgentSessionMonitoring& monitor, Scheduler& scheduler, NotificationCenter& notifications,
        std::function<AgentDate()> now, const CodingAgentIcons* icons = nullptr, QObject* parent = nullptr);
    ~CodingAgentsViewModel() override;

    const QList<AgentSession>& sessions() const { return sessions_; }
    std::optional<AgentSession> primarySession() const;

    void setShowsFinishedSessions(std::function<bool()> provider) override;
    void startMonitoring() override;
    void stopMonitoring() override;
    void apply() override;

    // Every event, repeats included.
    PassthroughSubject<CodingAgentEvent> event;

    QVariantList sessionsForView() const { return sessionsForView_; }
    QVariantMap primarySessionForView() const;
    int sessionCount() const { return static_cast<int>(sessions_.size()); }
    // The agent and what the first session does ("Codex: Thinking…"); empty without sessions.
    QString accessibilityText() const;

    // The image of an agent's application ("codex", "claudeCode"); empty: none.
    Q_INVOKABLE QString iconSource(const QString& tool) const;
    // The home pages, over whatever the notch shows ("LarkspireOpenHome").
    Q_INVOKABLE void openHome();
    Q_INVOKABLE static QString elapsed(double fromMs, double toMs);
    // Milliseconds since 1970, as the views' clocks read.
    Q_INVOKABLE double currentTimeMs() const { return now_() * 1000; }

Q_SIGNALS:
    void sessionsChanged();

private:
    void receive(const QList<AgentSession>& sessions);
    void scheduleExpiry(AgentDate evaluationTime);
    static QVariantMap viewOf(const AgentSession& session);

    AgentSessionMonitoring& monitor_;
    Scheduler& scheduler_;
    NotificationCenter& notifications_;
    std::function<AgentDate()> now_;
    const CodingAgentIcons* icons_;
    std::function<bool()> showsFinishedSessions_ = [] { return true; };
    QList<AgentSession> allSessions_;
    QList<AgentSession> sessions_;
    QVariantList sessionsForView_;
    bool hasStartedMonitoring_ = false;
    DelayedTask expiry_;
};

} // namespace larkspire
