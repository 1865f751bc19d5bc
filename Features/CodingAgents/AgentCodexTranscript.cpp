// The Codex log format of AgentSessionParser: envelopes of a record type, a
// time stamp and a payload, of which session metadata, turn contexts and
// events are read.

#include "AgentJson.h"
#include "AgentSessionParser.h"

#include <QUuid>

#include <cmath>

namespace larkspire {

namespace {

// Drops each pair of asterisks wherever it stands, so "**Plan** first" becomes "Plan first"; a
// single asterisk stays.
QString codexWithoutBold(QString text)
{
    return text.remove(QStringLiteral("**"));
}

// The last part of a path, ignoring trailing slashes: "/src/main.c" gives "main.c" and "/src/lib/"
// gives "lib". The root stays "/", and a name without a slash comes back whole, as lastIndexOf
// gives -1 and the cut starts at 0.
QString codexFileName(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) {
        trimmed.chop(1);
    }
    return trimmed == u"/" ? trimmed : trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

// Casting a double outside the range of qint64 is undefined, so values are first held to bounds
// just inside it. The comparisons are negated so that NaN, which fails every comparison, takes the
// first branch instead of reaching the cast. A fraction is cut off: 299.9 gives 299.
qint64 codexWholeNumber(double value)
{
    if (!(value > -9.2e18)) {
        return std::numeric_limits<qint64>::min();
    }
    if (!(value < 9.2e18)) {
        return std::numeric_limits<qint64>::max();
    }
    return static_cast<qint64>(value);
}

std::optional<AgentRateLimits::Window> codexWindow(const AgentJsonObject& limits, QStringView key)
{
    const auto window = AgentJson::object(limits, key);
    if (!window) {
        return std::nullopt;
    }
    // A window without a usage figure counts as no window at all, while its length and reset time
    // may be missing.
    const auto used = AgentJson::number(*window, u"used_percent");
    if (!used) {
        return std::nullopt;
    }
    AgentRateLimits::Window result;
    result.usedPercent = std::clamp(*used, 0.0, 100.0);
    if (const auto minutes = AgentJson::number(*window, u"window_minutes")) {
        result.windowMinutes = codexWholeNumber(*minutes);
    }
    result.resetsAt = AgentJson::number(*window, u"resets_at");
    return result;
}

} // namespace

void AgentSessionParser::consumeCodex(const AgentJsonLine& text)
{
    const AgentJsonObject line = text.root();
    const auto at = date(line.value(u"timestamp"));
    // A missing payload becomes an empty object, in which each key reads as absent, so the
    // handlers below need no check of their own.
    const AgentJsonObject payload = AgentJson::object(line, u"payload").value_or(AgentJsonObject {});
    const auto type = AgentJson::string(line, u"type");
    if (!type) {
        return;
    }
    if (type == u"session_meta" || type == u"turn_context") {
        noteWorkingDirectory(payload);
    } else if (type == u"event_msg") {
        consumeCodexEvent(payload, at);
        // Activity is noted for any event record, even one whose own type is missing or not
        // handled; session metadata and turn contexts do not count as activity.
        noteActivity(at);
    }
}

void AgentSessionParser::consumeCodexEvent(const AgentJsonObject& payload, std::optional<AgentDate> at)
{
    const auto type = AgentJson::string(payload, u"type");
    if (!type) {
        return;
    }
    if (type == u"task_started") {
        beginTurn(at);
    } else if (type == u"task_complete" || type == u"turn_aborted") {
        finish(at);
    } else if (type == u"user_message") {
        const auto message = AgentJson::string(payload, u"message");
        // Only a session without a title takes one, so the earliest usable message names it. The
        // UserMessage item below keeps to the same rule, and whichever of the two comes first
        // wins.
        if (message && !session_.title) {
            session_.title = clippedTitle(*message);
        }
    } else if (type == u"agent_reasoning") {
        if (const auto text = AgentJson::string(payload, u"text")) {
            session_.status = clippedTitle(codexWithoutBold(*text));
        }
    } else if (type == u"token_count") {
        // An event without readable limits leaves the last known ones in place.
        if (auto limits = codexLimits(payload.value(u"rate_limits"))) {
            session_.limits = std::move(limits);
        }
    } else if (type == u"item_completed") {
        if (const auto item = AgentJson::object(payload, u"item")) {
            consumeCodexItem(*item);
        }
    }
}

void AgentSessionParser::consumeCodexItem(const AgentJsonObject& item)
{
    using Kind = AgentStep::Kind;
    // An item without an id gets a random one, so that its step is not confused with that of
    // another such item.
    const QString id
        = AgentJson::string(item, u"id").value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const auto type = AgentJson::string(item, u"type");
    if (!type) {
        return;
    }
    const auto completeStep = [](QString stepID, Kind kind, const QString& active, const QString& done) {
        return AgentStep {std::move(stepID), kind, active, done, true};
    };
    if (type == u"UserMessage") {
        // A content array with anything but objects in it reads as absent, and only its first
        // element is looked at for the title.
        const auto content = AgentJson::objects(item, u"content");
        if (content && !content->isEmpty() && !session_.title) {
            if (const auto text = AgentJson::string(content->first(), u"text")) {
                session_.title = clippedTitle(*text);
            }
        }
    } else if (type == u"Reasoning") {
        const auto summary = AgentJson::strings(item, u"summary_text");
        if (summary && !summary->isEmpty()) {
            // The newest status replaces the one before it; of several summary entries only the
            // last is shown.
            session_.status = clippedTitle(codexWithoutBold(summary->last()));
        }
    } else if (type == u"CommandExecution") {
        const auto command = AgentJson::strings(item, u"command");
        // The last argument stands for the command: of ["bash", "-lc", "ls -la"] it is "ls -la". A
        // missing or empty list is passed on as no command.
        const QString name
            = commandName(command && !command->isEmpty() ? std::optional(command->last()) : std::nullopt);
        append(completeStep(id, Kind::run, u"Running " + name, u"Ran " + name));
    } else if (type == u"FileChange") {
        const AgentJsonObject changes = AgentJson::object(item, u"changes").value_or(AgentJsonObject {});
        // Keys are file paths. members() has already merged repeated keys, so a path is recorded
        // once per item.
        for (const AgentJsonObject::Member& entry : changes.members()) {
            if (!entry.value.isObject()) {
                continue;
            }
            const QString& path = entry.key;
            const AgentJsonObject change = entry.value.toObject();
            const QString name = codexFileName(path);
            // One item can change several files, so the path is added to the id to keep their
            // steps apart: item "7" with "/a.c" and "/b.c" gives "7/a.c" and "7/b.c".
            const QString stepID = id + path;
            const auto changeType = AgentJson::string(change, u"type");
            const QString content = AgentJson::string(change, u"content").value_or(QString());
            if (changeType == u"add") {
                // A new file counts all its lines as added, and a deleted one below counts all its
                // lines as removed; missing content is treated as empty text.
                recordChange(path, lineCount(content), 0);
                append(completeStep(stepID, Kind::create, u"Writing " + name, u"Wrote " + name));
            } else if (changeType == u"delete") {
                recordChange(path, 0, lineCount(content));
                append(completeStep(stepID, Kind::edit, u"Deleting " + name, u"Deleted " + name));
            } else {
                // Any other change type, or none, is taken as an edit, with its counts read from
                // the diff.
                const auto [added, removed]
                    = diffCounts(AgentJson::string(change, u"unified_diff").value_or(QString()));
                recordChange(path, added, removed);
                append(completeStep(stepID, Kind::edit, u"Editing " + name, u"Edited " + name));
            }
        }
    } else if (type == u"McpToolCall") {
        const QString label = toolLabel(AgentJson::string(item, u"tool").value_or(QStringLiteral("a tool")));
        append(completeStep(id, Kind::tool, u"Using " + label, u"Used " + label));
    } else if (type == u"WebSearch") {
        append(completeStep(id, Kind::web, QStringLiteral("Searching the web"), QStringLiteral("Searched the web")));
    }
}

std::optional<AgentRateLimits> AgentSessionParser::codexLimits(const AgentJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const AgentJsonObject limits = value.toObject();
    AgentRateLimits result {
        codexWindow(limits, u"primary"), codexWindow(limits, u"secondary"), AgentJson::string(limits, u"plan_type")};
    // A plan type alone is not enough: without either window there are no limits, and the caller
    // then keeps those it has.
    if (!result.primary && !result.secondary) {
        return std::nullopt;
    }
    return result;
}

} // namespace larkspire
