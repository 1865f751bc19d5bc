#pragma once

// Estimates the tokens a coding agent used per calendar day from the session
// logs it writes: Codex under ".codex/sessions", Claude Code under
// ".claude/projects". One summary finds the logs modified inside the window
// (hidden entries skipped; at most the 400 newest, none over 64 MiB), turns
// each into per-day counts (a few threads at once, holding no more than the
// largest log and 24 MiB between them: a line over 2 MiB or of more than
// 65,536 values is not decoded), removes what a resumed Codex session repeats from
// its earlier log, and adds everything up. It only reads: regular files,
// read whole and never mapped (a log its writer truncates would fault a
// mapping). An immutable value, usable from any thread; it keeps nothing
// between summaries.

#include "AIUsageSummary.h"

#include <QString>

#include <functional>
#include <stop_token>

namespace larkspire {

class AIUsageReader {
public:
    static constexpr int fileLimit = 400;
    static constexpr qint64 largestFile = 67108864;

    struct Options {
        // Absent: the system's time zone.
        std::optional<QTimeZone> zone;
        // Absent: the current time.
        std::function<QDateTime()> now;
        // Absent: the default folders in the home folder.
        std::optional<QString> codexRoot;
        std::optional<QString> claudeRoot;
    };

    AIUsageReader() : AIUsageReader(Options {}) { }
    explicit AIUsageReader(Options options);

    const QTimeZone& zone() const { return zone_; }
    // Whether anything exists at the agent's log folder.
    bool isInstalled(AIUsageTool tool) const;
    // The last `days` calendar days, today included; empty outside 1...365.
    // Once `stop` is requested the read ends within a line of a log, with a
    // summary that is only a part: the caller drops it.
    AIUsageSummary summary(AIUsageTool tool, int days, std::stop_token stop = {}) const;

    // One Codex log: its day counts and what a later log of the same session is judged by.
    struct CodexFileUsage {
        QList<AIUsageDay> days;
        std::optional<QString> sessionID;
        std::optional<QString> firstTimestamp;
        std::optional<QDateTime> firstDay;
        struct Counters {
            qint64 input = 0;
            qint64 output = 0;
            qint64 cached = 0;
        };
        std::optional<Counters> first;
        std::optional<Counters> last;
    };

    QList<AIUsageDay> parseClaude(const QByteArray& log, std::stop_token stop = {}) const;
    CodexFileUsage parseCodex(const QByteArray& log, std::stop_token stop = {}) const;
    // The day lists of `usages` (in that order) less what each resumed log repeats.
    static QList<QList<AIUsageDay>> removingResumedCodexUsage(const QList<CodexFileUsage>& usages);

private:
    QString root(AIUsageTool tool) const { return tool == AIUsageTool::codex ? codexRoot_ : claudeRoot_; }
    struct Logs {
        QStringList paths;
        qint64 omitted = 0;
        qint64 largestSize = 0;
    };
    Logs logs(AIUsageTool tool, const QDateTime& cutoff, const std::stop_token& stop) const;

    QTimeZone zone_;
    std::function<QDateTime()> now_;
    QString codexRoot_;
    QString claudeRoot_;
};

} // namespace larkspire
