/*
 * Turns the monitor's session lists into what the notch shows. receive() stores each list in
 * allSessions_, and apply() filters and sorts it into sessions_, rebuilds the view maps, emits
 * sessionsChanged, sends at most one event about the first session and sets a timer for the next
 * deadline. The timer leads back into apply(), which works on the stored list, so sessions age out
 * without the monitor. stopMonitoring() takes the same path with an empty list.
 */
#include "CodingAgentsViewModel.h"

#include "CodingAgentFormat.h"
#include "CodingAgentIcons.h"

#include "Foundation/MainThread.h"

#include <QVariantMap>

#include <algorithm>

namespace larkspire {

namespace {

// Seconds become the milliseconds the views count in, so 1.5 gives 1500; an absent date becomes an
// invalid QVariant, which QML sees as undefined.
QVariant agentsViewDate(const std::optional<AgentDate>& date)
{
    return date ? QVariant(*date * 1000) : QVariant();
}

QVariant agentsViewText(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

QVariantMap agentsViewWindow(const AgentRateLimits::Window& window, const QString& fallback)
{
    const qint64 percent = CodingAgentFormat::wholePercent(window.usedPercent);
    const QString label = CodingAgentFormat::windowLabel(window.windowMinutes, fallback);
    return {{QStringLiteral("usedPercent"), window.usedPercent}, {QStringLiteral("label"), label},
        {QStringLiteral("percentText"), QString(QString::number(percent) + u'%')},
        {QStringLiteral("accessibleText"), QStringLiteral("%1 limit %2 percent used").arg(label).arg(percent)}};
}

} // namespace

CodingAgentsViewModel::CodingAgentsViewModel(AgentSessionMonitoring& monitor, Scheduler& scheduler,
    NotificationCenter& notifications, std::function<AgentDate()> now, const CodingAgentIcons* icons, QObject* parent)
    : QObject(parent),
      monitor_(monitor),
      scheduler_(scheduler),
      notifications_(notifications),
      now_(std::move(now)),
      icons_(icons)
{
    monitor_.setOnSessionsChange(weakly(this, [this](const QList<AgentSession>& sessions) { receive(sessions); }));
}

CodingAgentsViewModel::~CodingAgentsViewModel()
{
    // The monitor is only referenced and may live on, so the callback that captures this has to
    // go.
    monitor_.setOnSessionsChange({});
}

std::optional<AgentSession> CodingAgentsViewModel::primarySession() const
{
    return sessions_.isEmpty() ? std::nullopt : std::optional(sessions_.first());
}

void CodingAgentsViewModel::setShowsFinishedSessions(std::function<bool()> provider)
{
    // An empty provider is replaced by one that answers true, because apply() calls it unchecked
    // and calling an empty std::function throws. The new answer counts from the next apply().
    showsFinishedSessions_ = provider ? std::move(provider) : [] { return true; };
}

void CodingAgentsViewModel::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = true;
    monitor_.startMonitoring();
}

void CodingAgentsViewModel::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = false;
    monitor_.stopMonitoring();
    // With the stored list empty, apply() clears the views, sends stopped if a session was showing
    // and leaves no timer running.
    allSessions_.clear();
    apply();
}

void CodingAgentsViewModel::receive(const QList<AgentSession>& sessions)
{
    allSessions_ = sessions;
    apply();
}

void CodingAgentsViewModel::apply()
{
    // One clock reading serves both the filter and the timer, so they agree on which sessions are
    // still inside their window.
    const AgentDate evaluationTime = now_();
    QList<AgentSession> kept;
    for (const AgentSession& session : allSessions_) {
        // Both limits are exclusive: a working session idle for 599 s stays, at exactly 600 s it
        // goes. A finished session without finishedAt is dropped.
        if (session.phase == AgentPhase::working) {
            if (evaluationTime - session.lastActivityAt < workingWindow) {
                kept.append(session);
            }
        } else if (session.finishedAt && evaluationTime - *session.finishedAt < finishedWindow
            && showsFinishedSessions_()) {
            kept.append(session);
        }
    }
    // Stable, so sessions that tie keep the monitor's order.
    std::stable_sort(kept.begin(), kept.end(), [](const AgentSession& a, const AgentSession& b) {
        if (a.phase != b.phase) {
            return a.phase == AgentPhase::finished;
        }
        return a.lastActivityAt > b.lastActivityAt;
    });

    // A copy, taken before sessions_ is replaced, so that the old and new first sessions can be
    // compared below.
    const std::optional<AgentSession> before = primarySession();
    // An unchanged list emits nothing. The maps are rebuilt before the signal because the property
    // getters read them.
    if (kept != sessions_) {
        sessions_ = kept;
        sessionsForView_.clear();
        for (const AgentSession& session : sessions_) {
            sessionsForView_.append(viewOf(session));
        }
        Q_EMIT sessionsChanged();
    }
    const std::optional<AgentSession> after = primarySession();

    // Only the first session decides the event. A first session that finishes, or a different
    // finished one taking its place, counts as started again; a finished one giving way to a
    // working one only changes the rank. One working session replacing another sends nothing.
    std::optional<CodingAgentEvent> change;
    if (!before && after) {
        change = CodingAgentEvent::started;
    } else if (before && !after) {
        change = CodingAgentEvent::stopped;
    } else if (before && after) {
        const bool wasFinished = before->phase == AgentPhase::finished;
        const bool isFinished = after->phase == AgentPhase::finished;
        if (!wasFinished && isFinished) {
            change = CodingAgentEvent::started;
        } else if (wasFinished && isFinished && before->id != after->id) {
            change = CodingAgentEvent::started;
        } else if (wasFinished && !isFinished) {
            change = CodingAgentEvent::reranked;
        }
    }
    if (change) {
        event.send(*change);
    }
    // Runs even when the shown list did not change, since new activity moves the deadlines.
    scheduleExpiry(evaluationTime);
}

// Looks for the nearest deadline among all stored sessions, including finished ones the provider
// hides. With a working session last active at 1000 and another finished at 1570, the deadlines
// are 1600 and 1630; at 1580 the timer is set for 20.05 s.
void CodingAgentsViewModel::scheduleExpiry(AgentDate evaluationTime)
{
    expiry_.cancel();
    std::optional<AgentDate> earliest;
    for (const AgentSession& session : allSessions_) {
        std::optional<AgentDate> deadline;
        if (session.phase == AgentPhase::finished) {
            if (session.finishedAt) {
                deadline = *session.finishedAt + finishedWindow;
            }
        } else {
            deadline = session.lastActivityAt + workingWindow;
        }
        // Expired sessions stay in allSessions_ until the next list arrives, so their past
        // deadlines must be skipped or they would be picked as the earliest again and again.
        if (deadline && *deadline > evaluationTime && (!earliest || *deadline < *earliest)) {
            earliest = deadline;
        }
    }
    if (!earliest) {
        return;
    }
    // The slack puts the wake-up just past the deadline; a slightly early one would find the
    // session still inside its window.
    expiry_ = scheduler_.schedule(*earliest - evaluationTime + expirySlack, weakly(this, [this] { apply(); }));
}

QVariantMap CodingAgentsViewModel::primarySessionForView() const
{
    return sessionsForView_.isEmpty() ? QVariantMap() : sessionsForView_.first().toMap();
}

QString CodingAgentsViewModel::accessibilityText() const
{
    const auto primary = primarySession();
    if (!primary) {
        return {};
    }
    return AIUsageTools::displayName(primary->tool) + QStringLiteral(": ") + primary->headline();
}

QString CodingAgentsViewModel::iconSource(const QString& tool) const
{
    const auto agent = AIUsageTools::fromRawValue(tool);
    return agent && icons_ ? icons_->iconSource(*agent) : QString();
}

void CodingAgentsViewModel::openHome()
{
    notifications_.post(QStringLiteral("LarkspireOpenHome"));
}

QString CodingAgentsViewModel::elapsed(double fromMs, double toMs)
{
    return CodingAgentFormat::elapsed(fromMs / 1000, toMs / 1000);
}

QVariantMap CodingAgentsViewModel::viewOf(const AgentSession& session)
{
    QVariantList steps;
    for (const AgentStep& step : session.steps) {
        steps.append(QVariantMap {{QStringLiteral("id"), step.id}, {QStringLiteral("activeText"), step.activeText},
            {QStringLiteral("doneText"), step.doneText}, {QStringLiteral("isComplete"), step.isComplete}});
    }
    QVariantList files;
    qint64 added = 0;
    qint64 removed = 0;
    for (const AgentFileChange& file : session.files) {
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path; "src/main.cpp"
        // gives "main.cpp".
        files.append(QVariantMap {{QStringLiteral("path"), file.path},
            {QStringLiteral("name"), file.path.mid(file.path.lastIndexOf(u'/') + 1)},
            {QStringLiteral("added"), file.added}, {QStringLiteral("removed"), file.removed}});
        // Adding as unsigned lets two large counts exceed INT64_MAX without signed overflow; the
        // total then stops at that maximum.
        added = qint64(std::min<quint64>(quint64(added) + quint64(file.added), quint64(INT64_MAX)));
        removed = qint64(std::min<quint64>(quint64(removed) + quint64(file.removed), quint64(INT64_MAX)));
    }
    QVariantMap limits;
    // Either window may be absent, so hasLimits can be true while this map lacks a key or is
    // empty.
    if (session.limits) {
        if (session.limits->primary) {
            limits.insert(QStringLiteral("primary"), agentsViewWindow(*session.limits->primary, QStringLiteral("5h")));
        }
        if (session.limits->secondary) {
            limits.insert(
                QStringLiteral("secondary"), agentsViewWindow(*session.limits->secondary, QStringLiteral("Week")));
        }
    }
    const QColor accent = AIUsageTools::accentColor(session.tool);
    return {
        {QStringLiteral("id"), session.id},
        {QStringLiteral("tool"), AIUsageTools::rawValue(session.tool)},
        {QStringLiteral("toolName"), AIUsageTools::displayName(session.tool)},
        {QStringLiteral("accentColor"), accent},
        {QStringLiteral("project"), agentsViewText(session.project)},
        {QStringLiteral("title"), agentsViewText(session.title)},
        {QStringLiteral("isFinished"), session.phase == AgentPhase::finished},
        {QStringLiteral("turnStartedAt"), agentsViewDate(session.turnStartedAt)},
        {QStringLiteral("finishedAt"), agentsViewDate(session.finishedAt)},
        {QStringLiteral("headline"), session.headline()},
        {QStringLiteral("hasActiveStep"), session.activeStep().has_value()},
        {QStringLiteral("status"), agentsViewText(session.status)},
        {QStringLiteral("steps"), steps},
        {QStringLiteral("files"), files},
        {QStringLiteral("addedLines"), added},
        {QStringLiteral("removedLines"), removed},
        {QStringLiteral("hasLimits"), session.limits.has_value()},
        {QStringLiteral("limits"), limits},
    };
}

} // namespace larkspire
