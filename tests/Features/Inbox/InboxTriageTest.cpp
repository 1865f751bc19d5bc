#include "Features/Inbox/InboxTriage.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QDateTime triageNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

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

QStringList ids(const QList<InboxMessage>& messages)
{
    QStringList result;
    for (const InboxMessage& message : messages) {
        result.append(message.id);
    }
    return result;
}

TEST(InboxTriageTest, BulkMailIsToldBySenderLocalPartAndSubjectAlone)
{
    const struct {
        const char* name;
        std::optional<QString> address;
        QString sender;
        QString subject;
        QString snippet;
        bool isBulk;
    } cases[] = {
        {"no-reply local part", QStringLiteral("noreply@shop.example"), u"Shop"_qs, u"Hello"_qs, {}, true},
        {"upper-case bounce", QStringLiteral("Bounce-42@lists.example"), u"List"_qs, u"Hello"_qs, {}, true},
        {"notifications only in the domain", QStringLiteral("ann@notifications.example"), u"Ann"_qs, u"Hi"_qs, {},
            false},
        {"no address: the display name", std::nullopt, u"The Weekly Newsletter"_qs, u"Hi"_qs, {}, true},
        {"an empty address is used as it is", QString(), u"Newsletter"_qs, u"Hi"_qs, {}, false},
        {"receipt in the subject, any case", QStringLiteral("ann@example.com"), u"Ann"_qs, u"Your RECEIPT"_qs, {},
            true},
        {"password reset subject", QStringLiteral("ann@example.com"), u"Ann"_qs, u"Password reset"_qs, {}, true},
        {"an invoice only in the snippet", QStringLiteral("ann@example.com"), u"Ann"_qs, u"Hi"_qs,
            u"the invoice is attached"_qs, false},
        {"an ordinary message", QStringLiteral("ann@example.com"), u"Ann"_qs, u"Lunch?"_qs, {}, false},
        {"lower-cased beyond ASCII too", QStringLiteral("NEWSLETTER-\u00DCBER@example.com"), u"Ann"_qs, u"Hi"_qs, {},
            true},
        {"a non-ASCII subject", QStringLiteral("ann@example.com"), u"Ann"_qs, u"\u00C4 RECEIPT"_qs, {}, true},
    };
    for (const auto& testCase : cases) {
        InboxMessage message = triageMessage(QStringLiteral("m"));
        message.senderAddress = testCase.address;
        message.sender = testCase.sender;
        message.subject = testCase.subject;
        message.snippet = testCase.snippet;
        EXPECT_EQ(InboxTriage::isBulk(message), testCase.isBulk) << testCase.name;
    }
}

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
        EXPECT_EQ(InboxTriage::prefilter({message}, triageNow).size(), testCase.isEligible ? 1 : 0) << testCase.name;
    }
    InboxMessage bulk = triageMessage(QStringLiteral("bulk"));
    bulk.senderAddress = QStringLiteral("no-reply@example.com");
    EXPECT_EQ(ids(InboxTriage::prefilter({triageMessage(u"a"_qs), bulk, triageMessage(u"b"_qs)}, triageNow)),
        (QStringList {u"a"_qs, u"b"_qs}));
    EXPECT_TRUE(InboxTriage::prefilter({}, triageNow).isEmpty());
    EXPECT_TRUE(InboxTriage::topLikelyReplies({}, triageNow).isEmpty());
}

TEST(InboxTriageTest, TheScoreAddsContactQuestionAskingReplyAndRecency)
{
    const struct {
        const char* name;
        bool isKnown;
        QString subject;
        QString snippet;
        qint64 ageSeconds;
        int score;
    } cases[] = {
        {"everything at once", true, u"Re: the plan"_qs, u"Can you send it over?"_qs, 600, 110},
        {"a plain note under an hour old", false, u"Lunch"_qs, u"See you."_qs, 600, 15},
        {"in the future counts as new", false, u"Lunch"_qs, u"See you."_qs, -200, 15},
        {"between one and two hours", false, u"Lunch"_qs, u"See you."_qs, 3600 + 1, 14},
        {"fifteen hours and older", false, u"Lunch"_qs, u"See you."_qs, 15 * 3600, 0},
        {"thoughts? earns both", false, u"Draft"_qs, u"Any thoughts?"_qs, 20 * 3600, 45},
        {"one asking bonus for two phrases", false, u"Please"_qs, u"let me know"_qs, 20 * 3600, 20},
        {"RE: in capitals", false, u"RE: budget"_qs, u"ok"_qs, 20 * 3600, 10},
        {"a leading space is no reply", false, u" Re: budget"_qs, u"ok"_qs, 20 * 3600, 0},
        {"a forward before the reply", false, u"Fwd: Re: budget"_qs, u"ok"_qs, 20 * 3600, 0},
        {"a known contact", true, u"Lunch"_qs, u"ok"_qs, 20 * 3600, 40},
    };
    for (const auto& testCase : cases) {
        InboxMessage message = triageMessage(QStringLiteral("m"), testCase.ageSeconds);
        message.isFromKnownContact = testCase.isKnown;
        message.subject = testCase.subject;
        message.snippet = testCase.snippet;
        EXPECT_EQ(InboxTriage::score(message, triageNow), testCase.score) << testCase.name;
    }
}

TEST(InboxTriageTest, TheTopThreeAreBestFirstThenNewestThenInInputOrder)
{
    InboxMessage asked = triageMessage(QStringLiteral("asked"), 7200);
    asked.snippet = QStringLiteral("Could you look?");
    const InboxMessage older = triageMessage(QStringLiteral("older"), 1800);
    const InboxMessage newer = triageMessage(QStringLiteral("newer"), 60);
    const InboxMessage twinA = triageMessage(QStringLiteral("twinA"), 60);
    const InboxMessage twinB = triageMessage(QStringLiteral("twinB"), 60);
    InboxMessage read = triageMessage(QStringLiteral("read"), 60);
    read.isUnread = false;
    read.isFromKnownContact = true;

    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({older, read, newer, asked}, triageNow)),
        (QStringList {u"asked"_qs, u"newer"_qs, u"older"_qs}));
    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({twinB, twinA}, triageNow)), (QStringList {u"twinB"_qs, u"twinA"_qs}));
    EXPECT_EQ(ids(InboxTriage::topLikelyReplies({older, newer}, triageNow)), (QStringList {u"newer"_qs, u"older"_qs}));
}

TEST(InboxTriageTest, MinimizeCollapsesWhiteSpaceAndCutsAtAWordWithAnEllipsis)
{
    const QString longWord(200, u'x');
    const struct {
        const char* name;
        QString text;
        int limit;
        QString expected;
    } cases[] = {
        {"runs of white space", u"  one \t two\n\nthree  "_qs, 160, u"one two three"_qs},
        {"exactly the limit", u"abcde"_qs, 5, u"abcde"_qs},
        {"one long word", longWord, 60, QString(60, u'x') + u'\u2026'},
        {"cut inside a word goes back to the space", u"hello wonderful world"_qs, 12, u"hello\u2026"_qs},
        {"a limit at a word's end drops that word", u"hello world again"_qs, 11, u"hello\u2026"_qs},
        {"a flag is never split", u"ab\U0001F1E9\U0001F1EAcd"_qs, 3, u"ab\U0001F1E9\U0001F1EA\u2026"_qs},
        {"empty", QString(), 10, QString()},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(InboxTriage::minimize(testCase.text, testCase.limit), testCase.expected) << testCase.name;
    }
}

TEST(InboxTriageTest, TheQuestionHoldsSenderSubjectAndSnippetOnly)
{
    InboxMessage message = triageMessage(QStringLiteral("m"));
    message.sender = QString(70, u's');
    message.subject = QString();
    message.snippet = QStringLiteral("Can we\nmeet?");
    EXPECT_EQ(InboxTriage::smartQuestion(message),
        QStringLiteral("From: ") + QString(60, u's') + QStringLiteral("\u2026\nSubject: \nSnippet: Can we meet?"));
    EXPECT_FALSE(InboxTriage::smartQuestion(message).contains(QStringLiteral("example.com")));
}

} // namespace
} // namespace larkspire
