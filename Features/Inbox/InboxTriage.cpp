/*
 * Picks the mail that likely waits for an answer by plain phrase matching, and shortens texts for
 * the inbox and for Smart's question. A message must pass the unread and age test, then the bulk
 * test on sender and subject; what is left is scored from subject and snippet and put in order by
 * a stable sort. The phrase matching is case-sensitive, so texts go through inboxLowered before
 * they reach a phrase set. Only the phrase sets outlive a call.
 */
#include "InboxTriage.h"

#include "Foundation/PerceivedCharacters.h"

#include <QStringMatcher>

#include <algorithm>
#include <array>

namespace larkspire {
namespace {

// Found anywhere in the sender's local part, so "bounce" also catches "bounces+17". Entries must
// be lower case, or they would never match the lowered text.
constexpr std::array bulkSenderParts {u"no-reply", u"noreply", u"do-not-reply", u"donotreply", u"notifications",
    u"notification", u"mailer-daemon", u"bounce", u"newsletter", u"marketing", u"automated"};
// Tested against the subject alone and before any scoring, so "Re: Invoice for March" is left out
// even when a known contact sent it.
constexpr std::array bulkSubjectParts {u"unsubscribe", u"newsletter", u"receipt", u"invoice", u"verify your email",
    u"password reset", u"order confirmation"};
constexpr std::array askingPhrases {u"can you", u"could you", u"would you", u"please", u"let me know", u"thoughts?",
    u"any update", u"when can", u"waiting on", u"asap"};

// Phrases searched with their skip tables made once: the ranking runs on
// every new mail and page visit.
class InboxPhraseSet {
public:
    template <std::size_t Size> explicit InboxPhraseSet(const std::array<const char16_t*, Size>& phrases)
    {
        for (const char16_t* phrase : phrases) {
            matchers_.emplace_back(QString::fromUtf16(phrase));
        }
    }
    bool isFoundIn(const QString& text) const
    {
        return std::any_of(matchers_.begin(), matchers_.end(),
            [&](const QStringMatcher& matcher) { return matcher.indexIn(text) >= 0; });
    }

private:
    std::vector<QStringMatcher> matchers_;
};

const InboxPhraseSet& inboxBulkSenders()
{
    static const InboxPhraseSet set(bulkSenderParts);
    return set;
}
const InboxPhraseSet& inboxBulkSubjects()
{
    static const InboxPhraseSet set(bulkSubjectParts);
    return set;
}
const InboxPhraseSet& inboxAskingPhrases()
{
    static const InboxPhraseSet set(askingPhrases);
    return set;
}

// Lower-cased, ASCII by a plain loop (most mail is), the rest by Unicode's rules.
QString inboxLowered(QStringView text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    QChar* out = lowered.data();
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = text[index].unicode();
        // One character beyond ASCII sends the whole text through Qt instead, since Unicode
        // lower-casing may change the length, which this fixed-size buffer could not take.
        if (character >= 0x80) {
            return text.toString().toLower();
        }
        out[index] = QChar(character >= u'A' && character <= u'Z' ? char16_t(character + 32) : character);
    }
    return lowered;
}

double inboxAgeSeconds(const InboxMessage& message, const QDateTime& now)
{
    return static_cast<double>(message.receivedAt.msecsTo(now)) / 1000.0;
}

// The part before the first "@" that has something before it, lower-cased;
// the whole text when it holds nothing but at signs.
QString inboxLocalPart(const InboxMessage& message)
{
    const QStringView address
        = message.senderAddress ? QStringView(*message.senderAddress) : QStringView(message.sender);
    // Leading at signs are stepped over: "@@ann@host" gives begin 2 and end 5, hence "ann".
    // Without an address the sender's name is read the same way; a name with no "@" is taken
    // whole, as a length of -1 means up to the end.
    qsizetype begin = 0;
    while (begin < address.size() && address[begin] == u'@') {
        ++begin;
    }
    if (begin == address.size()) {
        return inboxLowered(address);
    }
    const qsizetype end = address.indexOf(u'@', begin);
    return inboxLowered(address.mid(begin, end < 0 ? -1 : end - begin));
}

bool inboxIsBulk(const InboxMessage& message, const QString& lowerSubject)
{
    return inboxBulkSenders().isFoundIn(inboxLocalPart(message)) || inboxBulkSubjects().isFoundIn(lowerSubject);
}

bool inboxIsRecent(const InboxMessage& message, const QDateTime& now)
{
    const double age = inboxAgeSeconds(message, now);
    return message.isUnread && age >= -300 && age <= 86400;
}

// The score of a message whose subject and "subject snippet" text are given lower-cased.
int inboxScore(const InboxMessage& message, const QString& lowerSubject, const QString& lowerText, const QDateTime& now)
{
    // Example: a known contact's "Re: lunch?" from two and a half hours ago, without an asking
    // phrase, gets 40 + 25 + 10 + (15 - 2) = 88.
    int total = message.isFromKnownContact ? 40 : 0;
    if (lowerText.contains(u'?')) {
        total += 25;
    }
    if (inboxAskingPhrases().isFoundIn(lowerText)) {
        total += 20;
    }
    if (lowerSubject.startsWith(QStringView(u"re:"))) {
        total += 10;
    }
    // Whole hours count: 59 minutes still earn 15, 14 hours earn 1, and 15 hours or more earn 0.
    // The clamp to 0 keeps mail dated ahead of the clock from earning more than 15.
    const auto hours = static_cast<int>(std::max(inboxAgeSeconds(message, now), 0.0) / 3600);
    return total + std::max(15 - hours, 0);
}

QString inboxLowerText(const QString& lowerSubject, const InboxMessage& message)
{
    return lowerSubject + u' ' + inboxLowered(message.snippet);
}

} // namespace

bool InboxTriage::isBulk(const InboxMessage& message)
{
    return inboxIsBulk(message, inboxLowered(message.subject));
}

// topLikelyReplies applies the same two tests without calling this, so a change of the rules
// belongs in inboxIsRecent or inboxIsBulk, where both pick it up.
QList<InboxMessage> InboxTriage::prefilter(const QList<InboxMessage>& messages, const QDateTime& now)
{
    QList<InboxMessage> eligible;
    for (const InboxMessage& message : messages) {
        if (inboxIsRecent(message, now) && !isBulk(message)) {
            eligible.append(message);
        }
    }
    return eligible;
}

int InboxTriage::score(const InboxMessage& message, const QDateTime& now)
{
    const QString lowerSubject = inboxLowered(message.subject);
    return inboxScore(message, lowerSubject, inboxLowerText(lowerSubject, message), now);
}

QList<InboxMessage> InboxTriage::topLikelyReplies(const QList<InboxMessage>& messages, const QDateTime& now)
{
    struct Scored {
        int score;
        const InboxMessage* message;
    };
    // The prefilter and the score in one pass, each text lower-cased once.
    std::vector<Scored> scored;
    scored.reserve(static_cast<std::size_t>(messages.size()));
    for (const InboxMessage& message : messages) {
        if (!inboxIsRecent(message, now)) {
            continue;
        }
        const QString lowerSubject = inboxLowered(message.subject);
        if (!inboxIsBulk(message, lowerSubject)) {
            scored.push_back({inboxScore(message, lowerSubject, inboxLowerText(lowerSubject, message), now), &message});
        }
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

// With limit 11, "Please send  the file" collapses to 20 characters, is cut to "Please send" and
// then back to its last space: "Please…". Without a space in the prefix the word itself is cut,
// which gives `limit` characters plus the ellipsis.
QString InboxTriage::minimize(const QString& text, int limit)
{
    QString collapsed;
    collapsed.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar character : text) {
        if (character.isSpace()) {
            // White space before the first character leaves nothing behind, and a trailing run is
            // never written, because the space is added only ahead of a further character.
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
    // Minimizing turns line breaks inside a part into spaces, so the only line breaks in the
    // question are the two written here.
    return QStringLiteral("From: ") + minimize(message.sender, 60) + QStringLiteral("\nSubject: ")
        + minimize(message.subject, 120) + QStringLiteral("\nSnippet: ") + minimize(message.snippet, snippetLimit);
}

} // namespace larkspire
