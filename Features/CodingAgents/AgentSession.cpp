/*
 * Maps step kinds to their names and back, builds the starting state of a session, and picks the
 * line shown for it. The headline relies on the phase and step flags kept in the session: a
 * finished phase wins, then the newest running step, then the status text.
 */
#include "AgentSession.h"

#include <array>

namespace larkspire {

namespace {

// Both lookups walk this table; a kind without an entry here would turn into an empty name.
constexpr std::array<std::pair<AgentStep::Kind, const char16_t*>, 10> agentStepKindNames {{
    {AgentStep::Kind::read, u"read"},
    {AgentStep::Kind::edit, u"edit"},
    {AgentStep::Kind::create, u"create"},
    {AgentStep::Kind::run, u"run"},
    {AgentStep::Kind::search, u"search"},
    {AgentStep::Kind::web, u"web"},
    {AgentStep::Kind::delegate, u"delegate"},
    {AgentStep::Kind::plan, u"plan"},
    {AgentStep::Kind::tool, u"tool"},
    {AgentStep::Kind::think, u"think"},
}};

} // namespace

std::optional<AgentStep::Kind> AgentStep::kindFromRawValue(const QString& raw)
{
    for (const auto& [kind, name] : agentStepKindNames) {
        if (raw == QStringView(name)) {
            return kind;
        }
    }
    return std::nullopt;
}

QString AgentStep::rawValue(Kind kind)
{
    for (const auto& [candidate, name] : agentStepKindNames) {
        if (candidate == kind) {
            return QString::fromUtf16(name);
        }
    }
    return {};
}

AgentSession AgentSession::fresh(const QString& path, AIUsageTool tool)
{
    AgentSession session;
    session.id = path;
    session.tool = tool;
    session.phase = tool == AIUsageTool::claudeCode ? AgentPhase::finished : AgentPhase::working;
    return session;
}

std::optional<AgentStep> AgentSession::activeStep() const
{
    // Searched from the back, so with steps read (done), run (open) and edit (open) the edit is
    // returned.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (!step->isComplete) {
            return *step;
        }
    }
    return std::nullopt;
}

QString AgentSession::headline() const
{
    if (phase == AgentPhase::finished) {
        return QStringLiteral("Done \u00B7 your turn");
    }
    if (const auto step = activeStep()) {
        return step->activeText;
    }
    // An empty status counts as none and falls through to the default text.
    if (status && !status->isEmpty()) {
        return *status;
    }
    return QStringLiteral("Thinking\u2026");
}

} // namespace larkspire
