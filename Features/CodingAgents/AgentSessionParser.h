#pragma once

// Turns the lines of one agent's log, each read as a JSON object, into the
// state of the log's one session. Lines are taken one by one and in any
// number: the follower may begin in the middle of a log. A missing key, or a
// value of another JSON type, changes nothing of what depends on it; nothing
// here fails. The only file-system access is the ".git" check that names the
// project.

#include "AgentSession.h"

#include "AgentJsonLine.h"

#include <functional>

namespace larkspire {

class AgentSessionParser {
public:
    // Whether an entry (file or folder) exists at a path.
    using ExistenceCheck = std::function<bool(const QString& path)>;

    AgentSessionParser(const QString& path, AIUsageTool tool);

    const AgentSession& session() const { return session_; }

    void consumeClaude(const AgentJsonLine& line);
    void consumeCodex(const AgentJsonLine& line);

    // Text helpers shared by both formats.
    static std::optional<AgentDate> date(const AgentJsonValue& value);
    static std::optional<QString> clippedTitle(const QString& text);
    static std::optional<QString> projectName(const QString& directory, const ExistenceCheck& exists);
    static qint64 lineCount(const QString& text);
    static std::pair<qint64, qint64> diffCounts(const QString& diff);
    static QString toolLabel(const QString& name);
    static QString commandName(const std::optional<QString>& command);
    static std::optional<QString> programName(QStringView segment);
    static AgentStep claudeStep(const QString& id, const QString& name, const AgentJsonObject& input);
    static bool claudeTurnEnded(const AgentJsonObject& line, const AgentJsonObject& message);
    static std::optional<AgentRateLimits> codexLimits(const AgentJsonValue& value);

private:
    void beginTurn(std::optional<AgentDate> at);
    void finish(std::optional<AgentDate> at);
    void completeStep(const QString& id);
    void append(const AgentStep& step);
    void recordChange(const QString& path, qint64 added, qint64 removed);
    void noteActivity(std::optional<AgentDate> at);
    void noteWorkingDirectory(const AgentJsonObject& object);

    void consumeClaudeUser(const AgentJsonObject& line, std::optional<AgentDate> at);
    void consumeClaudeAssistant(const AgentJsonObject& line, std::optional<AgentDate> at);
    void recordClaudeFileChange(const AgentJsonObject& result);
    void consumeCodexEvent(const AgentJsonObject& payload, std::optional<AgentDate> at);
    void consumeCodexItem(const AgentJsonObject& item);

    AgentSession session_;
    std::optional<QString> lastWorkingDirectory_;
};

} // namespace larkspire
