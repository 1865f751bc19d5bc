#include "InboxTriage.h"

#include "Foundation/PerceivedCharacters.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace larkspire {
namespace {

constexpr std::array bulkSenderParts {u"no-reply", u"noreply", u"do-not-reply", u"donotreply", u"notifications",
    u"notification", u"mailer-daemon", u"bounce", u"newsletter", u"marketing", u"automated"};
constexpr std::array bulkSubjectParts {u"unsubscribe", u"newsletter", u"receipt", u"invoice", u"verify your email",
    u"password reset", u"order confirmation"};
constexpr std::array askingPhrases {u"can you", u"could you", u"would you", u"please", u"let me know", u"thoughts?",
    u"any update", u"when can", u"waiting on", u"asap"};

template <std::size_t Size> bool containsAnyOf(const QString& text, const std::array<const char16_t*, Size>& parts)
{
    return std::any_of(
        parts.begin(), parts.end(), [&](const char16_t* part) { return text.contains(QStringView(part)); });
}

double inboxAgeSeconds(const InboxMessage& message, const QDateTime& now)
{
    return static_cast<double>(message.receivedAt.msecsTo(now)) / 1000.0;
}

QString inboxLocalPart(const InboxMessage& message)
{
    const QString address = message.senderAddress.value_or(message.sender).toLower();
    const QStringList pieces = address.split(u'@', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? address : pieces.front();
}

} // namespace

bool InboxTriage::isBulk(const InboxMessage& message)
{
    return containsAnyOf(inboxLocalPart(message), bulkSenderParts)
        || containsAnyOf(message.subject.toLower(), bulkSubjectParts);
}

QList<InboxMessage> InboxTriage::prefilter(const QList<InboxMessage>& messages, const QDateTime& now)
{
    QList<InboxMessage> eligible;
    for (const InboxMessage& message : messages) {
        const double age = inboxAgeSeconds(message, now);
        if (message.isUnread && age >= -300 && age <= 86400 && !isBulk(message)) {
            eligible.append(message);
        }
    }
    return eligible;
}

int InboxTriage::score(const InboxMessage& message, const QDateTime& now)
{
    int total = message.isFromKnownContact ? 40 : 0;
    const QString text = message.subject + u' ' + message.snippet;
    if (text.contains(u'?')) {
        total += 25;
    }
    if (containsAnyOf(text.toLower(), askingPhrases)) {
        total += 20;
    }
    if (message.subject.toLower().startsWith(QStringView(u"re:"))) {
        total += 10;
    }
    const auto hours = static_cast<int>(std::max(inboxAgeSeconds(message, now), 0.0) / 3600);
    return total + std::max(15 - hours, 0);
}

QList<InboxMessage> InboxTriage::topLikelyReplies(const QList<InboxMessage>& messages, const QDateTime& now)
{
    struct Scored {
        int score;
        const InboxMessage* message;
    };
    const QList<InboxMessage> eligible = prefilter(messages, now);
    std::vector<Scored> scored;
    scored.reserve(static_cast<std::size_t>(eligible.size()));
    for (const InboxMessage& message : eligible) {
        scored.push_back({score(message, now), &message});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& left, const Scored& right) {
        if (left.score != right.score) {
            return left.score > right.score;
        }
        return left.message->receivedAt > right.message->receivedAt;
    });
    QList<InboxMessage> top;
    for (std::size_t index = 0; index < scored.size() && index < topCount; ++index) {
        top.append(*scored[index].message);
    }
    return top;
}

QString InboxTriage::minimize(const QString& text, int limit)
{
    QString collapsed;
    collapsed.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar character : text) {
        if (character.isSpace()) {
            pendingSpace = !collapsed.isEmpty();
            continue;
        }
        if (pendingSpace) {
            collapsed.append(u' ');
            pendingSpace = false;
        }
        collapsed.append(character);
    }
    if (PerceivedCharacters::count(collapsed) <= limit) {
        return collapsed;
    }
    QString prefix = PerceivedCharacters::prefix(collapsed, limit);
    if (const qsizetype space = prefix.lastIndexOf(u' '); space >= 0) {
        prefix.truncate(space);
    }
    return prefix + u'\u2026';
}

QString InboxTriage::smartQuestion(const InboxMessage& message)
{
    return QStringLiteral("From: ") + minimize(message.sender, 60) + QStringLiteral("\nSubject: ")
        + minimize(message.subject, 120) + QStringLiteral("\nSnippet: ") + minimize(message.snippet, snippetLimit);
}

} // namespace larkspire
