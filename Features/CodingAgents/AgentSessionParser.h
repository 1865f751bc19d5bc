#pragma once

// Turns the lines of one agent's log, each decoded as a JSON object, into the
// state of the log's one session. Lines are taken one by one and in any
// number: the follower may begin in the middle of a log. A missing key, or a
// value of another JSON type, changes nothing of what depends on it; nothing
// here fails. The only file-system access is the ".git" check that names the
// project.

#include "AgentSession.h"

#include <QJsonObject>
#include <QJsonValue>

#include <functional>

namespace larkspire {

class AgentSessionParser {
public:
    // Whether an entry (file or folder) exists at a path.
    using ExistenceCheck = std::function<bool(const QString& path)>;

    AgentSessionParser(const QString& path, AIUsageTool tool);

    const AgentSession& session() const { return session_; }

    void consumeClaude(const QJsonObject& line);
    void consumeCodex(const QJsonObject& line);

    // Text helpers shared by both formats.
    static std::optional<AgentDate> date(const QJsonValue& value);
    static std::optional<QString> clippedTitle(const QString& text);
    static std::optional<QString> projectName(const QString& directory, const ExistenceCheck& exists);
    static qint64 lineCount(const QString& text);
    static std::pair<qint64, qint64> diffCounts(const QString& diff);
    static QString toolLabel(const QString& name);
    static QString commandName(const std::optional<QString>& command);
    static std::optional<QString> programName(const QString& segment);
    static AgentStep claudeStep(const QString& id, const QString& name, const QJsonObject& input);
    static bool claudeTurnEnded(const QJsonObject& line, const QJsonObject& message);
    static std::optional<AgentRateLimits> codexLimits(const QJsonValue& value);

private:
    void beginTurn(std::optional<AgentDate> at);
    void finish(std::optional<AgentDate> at);
    void completeStep(const QString& id);
    void append(const AgentStep& step);
    void recordChange(const QString& path, qint64 added, qint64 removed);
    void noteActivity(std::optional<AgentDate> at);
    void noteWorkingDirectory(const QJsonObject& object);

    void consumeClaudeUser(const QJsonObject& line, std::optional<AgentDate> at);
    void consumeClaudeAssistant(const QJsonObject& line, std::optional<AgentDate> at);
    void recordClaudeFileChange(const QJsonObject& result);
    void consumeCodexEvent(const QJsonObject& payload, std::optional<AgentDate> at);
    void consumeCodexItem(const QJsonObject& item);

    AgentSession session_;
    std::optional<QString> lastWorkingDirectory_;
};

} // namespace larkspire
