#pragma once

// The inbox's local ranking of mail that likely waits for a reply: bulk and
// automated mail is left out, so is read mail and mail older than a day (or
// more than five minutes ahead of the clock); the rest is scored and the best
// three are kept. Also the short texts of the question Smart is asked about
// one message. Pure functions of their arguments; the time is passed in.

#include "InboxMessage.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace larkspire {

struct InboxTriage {
    static constexpr int topCount = 3;
    static constexpr int snippetLimit = 160;

    static bool isBulk(const InboxMessage& message);
    // The eligible messages, in input order.
    static QList<InboxMessage> prefilter(const QList<InboxMessage>& messages, const QDateTime& now);
    // 0...110: known contact 40, a question mark 25, an asking phrase 20, a reply 10, up to 15 for recency.
    static int score(const InboxMessage& message, const QDateTime& now);
    // At most three eligible messages, best first; equal scores newest first, then in input order.
    static QList<InboxMessage> topLikelyReplies(const QList<InboxMessage>& messages, const QDateTime& now);
    // White space collapsed to single spaces; longer than `limit` perceived
    // characters: cut back to the last space within the limit, then "…".
    static QString minimize(const QString& text, int limit);
    // "From: …\nSubject: …\nSnippet: …", each part shortened.
    static QString smartQuestion(const InboxMessage& message);
};

} // namespace larkspire
