/*
 * Pins down the rules by which InboxTriage filters, scores, ranks and shortens mail. Ages are
 * measured from one fixed moment, so results do not depend on the clock. triageMessage() supplies
 * a plain message that passes the filter and scores for recency alone, and the tests change just
 * the fields they are about. Most rules are tables of cases whose name is printed on failure; a
 * new rule or limit usually means a new row.
 */
#include "Features/Inbox/InboxTriage.h"
#include "Foundation/UtcZone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// A fixed moment in UTC keeps the boundary cases exact to the second, whatever the machine's time
// zone.
const QDateTime triageNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, utcZone());

// Age counts backwards from triageNow, so a negative age lies in the future: -300 is received five
// minutes ahead.
InboxMessage triageMessage(const QString& id, qint64 ageSeconds = 600)
{
    return InboxMessage {.id = id,
        .sender = QStringLiteral("Ann Lee"),
        .senderAddress = QStringLiteral("ann@example.com"),
        .subject = QStringLiteral("Lunch"),
        .snippet = QStringLiteral("See you there."),
        .receivedAt = triageNow.addSecs(-ageSeconds),
        .isUnread = true,
        .isFromKnownContact = false};
}

// Comparing ids checks both which messages came back and their order, and keeps failure output
// short.
QStringList ids(const QList<InboxMessage>& messages)
{
    QStringList result;
    for (const InboxMessage& message : messages) {
        result.append(message.id);
    }
    return result;
}

// The sender's local part or the subject can mark a message as bulk, in any case of letters. The
// domain and the snippet cannot: "notifications" after the @ and "invoice" in the snippet both
// leave it personal.
TEST(InboxTriageTest, BulkMailIsToldBySenderLocalPartAndSubjectAlone)
{
    const struct {
        const char* name;
        // Optional because no address and an empty one differ. With none the display name is
        // judged instead, so "The Weekly Newsletter" is bulk; an empty address is judged as it
        // stands, so the sender "Newsletter" is not.
        std::optional<QString> address;
        QString sender;
        QString subject;
        QString snippet;
        bool isBulk;
    } cases[] = {
        {"no-reply local part", QStringLiteral("noreply@shop.example"), u"Shop"_s, u"Hello"_s, {}, true},
        {"upper-case bounce", QStringLiteral("Bounce-42@lists.example"), u"List"_s, u"Hello"_s, {}, true},
        {"notifications only in the domain", QStringLiteral("ann@notifications.example"), u"Ann"_s, u"Hi"_s, {}, false},
        {"no address: the display name", std::nullopt, u"The Weekly Newsletter"_s, u"Hi"_s, {}, true},
        {"an empty address is used as it is", QString(), u"Newsletter"_s, u"Hi"_s, {}, false},
        {"receipt in the subject, any case", QStringLiteral("ann@example.com"), u"Ann"_s, u"Your RECEIPT"_s, {}, true},
        {"password reset subject", QStringLiteral("ann@example.com"), u"Ann"_s, u"Password reset"_s, {}, true},
        {"an invoice only in the snippet", QStringLiteral("ann@example.com"), u"Ann"_s, u"Hi"_s,
            u"the invoice is attached"_s, false},
        {"an ordinary message", QStringLiteral("ann@example.com"), u"Ann"_s, u"Lunch?"_s, {}, false},
        {"lower-cased beyond ASCII too", QStringLiteral("NEWSLETTER-\u00DCBER@example.com"), u"Ann"_s, u"Hi"_s, {},
            true},
        {"a non-ASCII subject", QStringLiteral("ann@example.com"), u"Ann"_s, u"\u00C4 RECEIPT"_s, {}, true},
    };
    for (const auto& testCase : cases) {
        InboxMessage message = triageMessage(QStringLiteral("m"));
        // The row replaces every field the rule could look at, so nothing from the plain message
        // decides the result.
        message.senderAddress = testCase.address;
        message.sender = testCase.sender;
        message.subject = testCase.subject;
        message.snippet = testCase.snippet;
        EXPECT_EQ(InboxTriage::isBulk(message), testCase.isBulk) << testCase.name;
    }
}

// Both ends of the window are included: from 300 seconds ahead of now to 86400 seconds old passes,
// and one second beyond either end fails. The read message is 60 seconds old, so its read flag
// alone rules it out.
TEST(InboxTriageTest, OnlyUnreadPersonalMailOfTheLastDayIsEligible)
{
    const struct {
        const char* name;
        qint64 ageSeconds;
        bool isUnread;
        bool isEligible;
    } cases[] = {
        {"five minutes ahead", -300, true, true},
        {"five minutes and a second ahead", -301, true, false},
        {"exactly a day old", 86400, true, true},
        {"a day and a second old", 86401, true, false},
        {"read", 60, false, false},
    };
    for (const auto& testCase : cases) {
        InboxMessage message = triageMessage(QStringLiteral("m"), testCase.ageSeconds);
        message.isUnread = testCase.isUnread;
        // One message goes in, so the size of the result, 1 or 0, tells whether it passed.
        EXPECT_EQ(InboxTriage::prefilter({message}, triageNow).size(), testCase.isEligible ? 1 : 0) << testCase.name;
    }
    // Placed between two personal messages, it shows that dropping one keeps the others in input
    // order.
    InboxMessage bulk = triageMessage(QStringLiteral("bulk"));
    bulk.senderAddress = QStringLiteral("no-reply@example.com");
    EXPECT_EQ(ids(InboxTriage::prefilter({triageMessage(u"a"_s), bulk, triageMessage(u"b"_s)}, triageNow)),
        (QStringList {u"a"_s, u"b"_s}));
    EXPECT_TRUE(InboxTriage::prefilter({}, triageNow).isEmpty());
    EXPECT_TRUE(InboxTriage::topLikelyReplies({}, triageNow).isEmpty());
}

// The rows fix the weights: 40 for a known contact, 25 for a question, 20 for an asking phrase, 10
// for a reply and up to 15 for recency, which together make the 110 of the first row. A reply is
// told by "Re:" at the very start of the subject, in any case, so a leading space or "Fwd:" before
// it earns nothing.
TEST(InboxTriageTest, TheScoreAddsContactQuestionAskingReplyAndRecency)
{
    const struct {
        const char* name;
        bool isKnown;
        QString subject;
        QString snippet;
        // Recency starts at 15 and loses a point for each full hour: 3601 seconds gives 14 and
        // fifteen hours gives 0. It does not go below 0, so rows at twenty hours show the other
        // bonuses by themselves.
        qint64 ageSeconds;
        int score;
    } cases[] = {
        {"everything at once", true, u"Re: the plan"_s, u"Can you send it over?"_s, 600, 110},
        {"a plain note under an hour old", false, u"Lunch"_s, u"See you."_s, 600, 15},
        {"in the future counts as new", false, u"Lunch"_s, u"See you."_s, -200, 15},
        {"between one and two hours", false, u"Lunch"_s, u"See you."_s, 3600 + 1, 14},
        {"fifteen hours and older", false, u"Lunch"_s, u"See you."_s, 15 * 3600, 0},
        {"thoughts? earns both", false, u"Draft"_s, u"Any thoughts?"_s, 20 * 3600, 45},
        {"one asking bonus for two phrases", false, u"Please"_s, u"let me know"_s, 20 * 3600, 20},
        {"RE: in capitals", false, u"RE: budget"_s, u"ok"_s, 20 * 3600, 10},
        {"a leading space is no reply", false, u" Re: budget"_s, u"ok"_s, 20 * 3600, 0},
        {"a forward before the reply", false, u"Fwd: Re: budget"_s, u"ok"_s, 20 * 3600, 0},
        {"a known contact", true, u"Lunch"_s, u"ok"_s, 20 * 3600, 40},
    };
    for (const auto& testCase : cases) {
        InboxMessage message = triageMessage(QStringLiteral("m"), testCase.ageSeconds);
        message.isFromKnownContact = testCase.isKnown;
        message.subject = testCase.subject;
        message.snippet = testCase.snippet;
        EXPECT_EQ(InboxTriage::score(message, triageNow), testCase.score) << testCase.name;
    }
}

// Score decides first, then the time received, then the place in the input.
TEST(InboxTriageTest, TheTopThreeAreBestFirstThenNewestThenInInputOrder)
{
    // Two hours cost it two recency points, but its question earns far more, so it beats newer
    // mail.
    InboxMessage asked = triageMessage(QStringLiteral("asked"), 7200);
    asked.snippet = QStringLiteral("Could you look?");
    // Less than an hour old like newer, so both score 15 and only the time received separates
    // them.
    const InboxMessage older = triageMessage(QStringLiteral("older"), 1800);
    const InboxMessage newer = triageMessage(QStringLiteral("newer"), 60);
    const InboxMessage twinA = triageMessage(QStringLiteral("twinA"), 60);
    const InboxMessage twinB = triageMessage(QStringLiteral("twinB"), 60);
    // As a fresh message from a known contact it would score 55 and make the list, so its absence
    // shows that topLikelyReplies() filters before it ranks.
    InboxMessage read = triageMessage(QStringLiteral("read"), 60);
    read.isUnread = false;
    read.isFromKnownContact = true;

    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({older, read, newer, asked}, triageNow)),
        (QStringList {u"asked"_s, u"newer"_s, u"older"_s}));
    // The twins agree in score and time, so the result must keep the order given, here B before A.
    // An unstable sort would break this.
    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({twinB, twinA}, triageNow)), (QStringList {u"twinB"_s, u"twinA"_s}));
    // The older one is given first and still comes second, so time goes before input order.
    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({older, newer}, triageNow)), (QStringList {u"newer"_s, u"older"_s}));
}

// White space is collapsed first and the length compared after that. A cut goes back to the last
// space inside the limit, even when the limit falls exactly at a word's end: "hello world again"
// at 11 keeps "hello world", then drops back to "hello".
TEST(InboxTriageTest, MinimizeCollapsesWhiteSpaceAndCutsAtAWordWithAnEllipsis)
{
    // With no space to go back to, the word is cut at the limit itself.
    const QString longWord(200, u'x');
    const struct {
        const char* name;
        QString text;
        // Counts characters as a reader sees them, without the ellipsis. The flag is two code
        // points and four UTF-16 units but counts as one, so a limit of 3 keeps "ab" and the whole
        // flag, and a cut at 60 gives 61 characters.
        int limit;
        QString expected;
    } cases[] = {
        {"runs of white space", u"  one \t two\n\nthree  "_s, 160, u"one two three"_s},
        {"exactly the limit", u"abcde"_s, 5, u"abcde"_s},
        {"one long word", longWord, 60, QString(60, u'x') + u'\u2026'},
        {"cut inside a word goes back to the space", u"hello wonderful world"_s, 12, u"hello\u2026"_s},
        {"a limit at a word's end drops that word", u"hello world again"_s, 11, u"hello\u2026"_s},
        {"a flag is never split", u"ab\U0001F1E9\U0001F1EAcd"_s, 3, u"ab\U0001F1E9\U0001F1EA\u2026"_s},
        {"empty", QString(), 10, QString()},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(InboxTriage::minimize(testCase.text, testCase.limit), testCase.expected) << testCase.name;
    }
}

TEST(InboxTriageTest, TheQuestionHoldsSenderSubjectAndSnippetOnly)
{
    InboxMessage message = triageMessage(QStringLiteral("m"));
    // Ten characters over the sender's limit of 60, so it comes out cut, with an ellipsis.
    message.sender = QString(70, u's');
    // An empty subject keeps its line, so the question has the same three lines whatever is
    // missing.
    message.subject = QString();
    // The line break must become a space, or the snippet would spill onto a line of its own.
    message.snippet = QStringLiteral("Can we\nmeet?");
    EXPECT_EQ(InboxTriage::smartQuestion(message),
        QStringLiteral("From: ") + QString(60, u's') + QStringLiteral("\u2026\nSubject: \nSnippet: Can we meet?"));
    EXPECT_FALSE(InboxTriage::smartQuestion(message).contains(QStringLiteral("example.com")));
}

} // namespace
} // namespace larkspire
