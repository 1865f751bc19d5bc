#pragma once

// Follows one agent log: each read takes only the bytes appended since the
// last one, cuts them into lines and feeds every complete line, read as a
// JSON object, to the log's parser. The first read, and the read after the
// file shrank, start at most 1 MiB before its end; no read starts more than
// 4 MiB before it. Only regular files are read (a FIFO or a device named like
// a log would block or never end), and an unended line is kept up to 8 MiB:
// past that its rest is dropped up to its line feed. Used on the monitor's
// queue only; no file stays open between reads.

#include "AgentSessionParser.h"

#include <QByteArray>

#include <optional>

namespace larkspire {

class AgentLogFollower {
public:
    static constexpr qint64 firstReadWindow = 1048576;
    static constexpr qint64 backlogLimit = 4194304;
    static constexpr qsizetype remainderLimit = 8 * 1048576;

    AgentLogFollower(QString path, AIUsageTool tool);

    const QString& path() const { return path_; }
    const AgentSessionParser& parser() const { return parser_; }
    const AgentSession& session() const { return parser_.session(); }
    std::optional<quint64> offset() const { return offset_; }
    const QByteArray& remainder() const { return remainder_; }

    // Reads what is new; true when the session changed.
    bool readAppended();

    // Feeds the complete lines of `buffer` to `parser`; returns the bytes after the last line feed.
    static QByteArray consumeLines(const QByteArray& buffer, AgentSessionParser& parser);

private:
    QString path_;
    AgentSessionParser parser_;
    std::optional<quint64> offset_;
    QByteArray remainder_;
    // The rest of an over-long line is being skipped up to its line feed.
    bool isSkippingLine_ = false;
};

} // namespace larkspire
