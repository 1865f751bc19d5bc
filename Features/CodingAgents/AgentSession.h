#pragma once

// One session of a terminal coding agent as its JSON-lines log tells it: the
// agent and project, whether it works or waits for the user, the steps of the
// current turn, the files it changed and its latest rate limits. Plain values;
// the follower compares whole sessions to learn whether a read changed one.
// Dates are seconds since 1970-01-01 00:00 UTC.

#include "AIUsageTool.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

using AgentDate = double;

// Earlier than any real date: a session that never records activity is never recent.
inline constexpr AgentDate agentDistantPast = -62135596800.0;

enum class AgentPhase { working, finished };

struct AgentStep {
    enum class Kind { read, edit, create, run, search, web, delegate, plan, tool, think };

    QString id;
    Kind kind = Kind::tool;
    QString activeText;
    QString doneText;
    bool isComplete = false;

    static std::optional<Kind> kindFromRawValue(const QString& raw);
    static QString rawValue(Kind kind);

    bool operator==(const AgentStep&) const = default;
};

struct AgentFileChange {
    QString path;
    qint64 added = 0;
    qint64 removed = 0;

    bool operator==(const AgentFileChange&) const = default;
};

struct AgentRateLimits {
    struct Window {
        double usedPercent = 0;
        std::optional<qint64> windowMinutes;
        std::optional<AgentDate> resetsAt;

        bool operator==(const Window&) const = default;
    };

    std::optional<Window> primary;
    std::optional<Window> secondary;
    std::optional<QString> planType;

    bool operator==(const AgentRateLimits&) const = default;
};

struct AgentSession {
    // The log file's absolute path, as the monitor found it.
    QString id;
    AIUsageTool tool = AIUsageTool::claudeCode;
    std::optional<QString> project;
    std::optional<QString> title;
    AgentPhase phase = AgentPhase::finished;
    std::optional<AgentDate> turnStartedAt;
    std::optional<AgentDate> finishedAt;
    AgentDate lastActivityAt = agentDistantPast;
    QList<AgentStep> steps;
    std::optional<QString> status;
    QList<AgentFileChange> files;
    std::optional<AgentRateLimits> limits;

    // A new session of a log: Claude Code logs start finished, Codex logs working.
    static AgentSession fresh(const QString& path, AIUsageTool tool);

    // The latest step that is still running.
    std::optional<AgentStep> activeStep() const;
    // The one line that says what the session is doing.
    QString headline() const;

    bool operator==(const AgentSession&) const = default;
};

} // namespace larkspire
