// The inbox's ranking on every new mail and page visit: the top three of a
// full buffer of 50 messages, a mix of bulk, read, old and personal mail
// (target 50 µs). Reports the median and the 99th percentile.

#include "Features/Inbox/InboxTriage.h"

#include "Percentiles.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

using bench::timeEach;

QList<InboxMessage> fullInboxBuffer(const QDateTime& now)
{
    QList<InboxMessage> messages;
    for (int index = 0; index < 50; ++index) {
        InboxMessage message;
        message.id = QStringLiteral("<m%1@example.com>").arg(index);
        message.sender = QStringLiteral("Sender %1").arg(index);
        message.senderAddress = index % 5 == 0 ? QStringLiteral("no-reply@shop.example")
                                               : QStringLiteral("person%1@example.com").arg(index);
        message.subject = index % 3 == 0 ? QStringLiteral("Re: the quarterly plan, can you check the numbers?")
                                         : QStringLiteral("Notes from today's meeting with the design team");
        message.snippet = InboxTriage::minimize(
            QStringLiteral("Hi, following up on the draft we discussed. Please let me know what you think about "
                           "the second section and whether the figures look right to you before Friday."),
            InboxTriage::snippetLimit);
        message.receivedAt = now.addSecs(-1800 * index);
        message.isUnread = index % 7 != 0;
        message.isFromKnownContact = index % 2 == 0;
        messages.append(message);
    }
    return messages;
}

void BM_InboxTopLikelyReplies(benchmark::State& state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<InboxMessage> messages = fullInboxBuffer(now);
    timeEach(state, [&] { benchmark::DoNotOptimize(InboxTriage::topLikelyReplies(messages, now)); });
}
BENCHMARK(BM_InboxTopLikelyReplies)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
