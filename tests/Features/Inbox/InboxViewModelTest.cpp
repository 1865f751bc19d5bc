#include "Features/Inbox/InboxViewModel.h"
#include "Features/Inbox/InboxTriage.h"
#include "Features/Smart/SmartClipboardFakes.h"
#include "Foundation/UtcZone.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

const QDateTime inboxNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, utcZone());

MailMessage mailMessage(
    qint64 rowID, const QString& subject = QStringLiteral("Can you review this?"), const QString& header = {})
{
    MailMessage message;
    message.rowID = rowID;
    message.messageIDHeader = header.isNull() ? QStringLiteral("<m%1@example.com>").arg(rowID) : header;
    message.sender = QStringLiteral("Ann Lee <ann@example.com>");
    message.subject = subject;
    message.summary = QStringLiteral("Hi,\n\n  the draft is attached.");
    message.receivedDate = inboxNow.addSecs(-60 * rowID);
    message.senderInfo = {QStringLiteral("Ann Lee"), QStringLiteral("ann@example.com"), std::nullopt, false};
    return message;
}

SmartDecisionResult decided(const std::optional<QString>& semanticType)
{
    SmartDecision decision;
    decision.semanticType = semanticType;
    return {.decision = decision, .error = {}, .isCancelled = false};
}

SmartDecisionResult failedWith(SmartDecisionError::Kind kind)
{
    return {.decision = {}, .error = SmartDecisionError {kind, 0, {}}, .isCancelled = false};
}

class InboxViewModelTest : public ::testing::Test {
protected:
    InboxViewModel& model()
    {
        if (!model_) {
            model_ = std::make_unique<InboxViewModel>(InboxViewModel::Dependencies {
                .defaults = defaults,
                .now = [] { return inboxNow; },
                .isEnabled = [this] { return isEnabled; },
                .hasAccess = [this] { return hasAccess; },
                .smartProvider = withProvider ? &provider : nullptr,
                .isSmartAllowed = [this] { return isSmartAllowed; },
            });
            model_->recompute();
        }
        return *model_;
    }
    QStringList topIDs()
    {
        QStringList ids;
        for (const InboxMessage& message : model().topReplies()) {
            ids.append(message.id);
        }
        return ids;
    }
    std::optional<InboxSmartAsk> ask(const QString& id)
    {
        const auto found = model().smartAsks().constFind(id);
        return found != model().smartAsks().cend() ? std::optional(*found) : std::nullopt;
    }

    testing::InMemoryUserDefaults defaults;
    testing::ManualDecisionProvider provider;
    bool isEnabled = true;
    bool hasAccess = true;
    bool isSmartAllowed = true;
    bool withProvider = true;
    std::unique_ptr<InboxViewModel> model_;
};

TEST_F(InboxViewModelTest, AvailabilityFollowsInboxSmartThenMailData)
{
    isEnabled = false;
    model().observe(mailMessage(1));
    EXPECT_EQ(model().state(), InboxProviderState::disconnected(InboxViewModel::inboxSmartOffReason()));
    EXPECT_TRUE(model().buffer().isEmpty()) << "the message is dropped";

    isEnabled = true;
    hasAccess = false;
    model().observe(mailMessage(1));
    model().recompute();
    EXPECT_EQ(model().state(), InboxProviderState::disconnected(InboxViewModel::noMailDataReason()));
    EXPECT_TRUE(model().topReplies().isEmpty());
    EXPECT_TRUE(model().buffer().isEmpty());

    hasAccess = true;
    model().observe(mailMessage(1));
    EXPECT_TRUE(model().state().isConnected);
    EXPECT_EQ(topIDs(), QStringList {u"<m1@example.com>"_s});

    // Switching Inbox Smart off empties everything at the next look.
    model().requestSmartTriage(u"<m1@example.com>"_s);
    isEnabled = false;
    model().recompute();
    EXPECT_TRUE(model().topReplies().isEmpty());
    EXPECT_TRUE(model().smartAsks().isEmpty());
    EXPECT_TRUE(provider.questions.front().isCancelled);
}

TEST_F(InboxViewModelTest, TheBufferKeepsTheLatestFiftyOncePerIdNewestFirst)
{
    MailMessage headerless = mailMessage(3, u"Hello"_s);
    headerless.messageIDHeader.clear();
    const InboxMessage expected = InboxViewModel::inboxMessage(headerless);
    EXPECT_EQ(expected.id, u"3"_s) << "an empty Message-ID header gives the row id";
    EXPECT_EQ(expected.snippet, u"Hi, the draft is attached."_s);
    EXPECT_EQ(expected.sender, u"Ann Lee"_s);
    EXPECT_EQ(expected.senderAddress, std::optional(u"ann@example.com"_s));

    model().observe(mailMessage(1, u"First"_s));
    model().observe(mailMessage(2));
    model().observe(mailMessage(1, u"Re: First"_s));
    ASSERT_EQ(model().buffer().size(), 2);
    EXPECT_EQ(model().buffer().front().subject, u"Re: First"_s);

    for (qint64 row = 3; row <= 51; ++row) {
        model().observe(mailMessage(row));
    }
    ASSERT_EQ(model().buffer().size(), InboxViewModel::bufferLimit);
    EXPECT_EQ(model().buffer().front().id, u"<m51@example.com>"_s);
    EXPECT_EQ(model().buffer().back().id, u"<m1@example.com>"_s) << "moved to the front, so not the oldest";
    model().observe(mailMessage(52));
    EXPECT_EQ(model().buffer().back().id, u"<m3@example.com>"_s) << "the 51st drops the oldest";
    EXPECT_EQ(model().topReplies().size(), InboxTriage::topCount);
}

TEST_F(InboxViewModelTest, OnlyARankedUnaskedMessageIsAskedAboutAndOnlyItsThreeTexts)
{
    model().observe(mailMessage(1));
    model().requestSmartTriage(u"<unknown@example.com>"_s);
    EXPECT_TRUE(provider.questions.isEmpty()) << "not among the top replies";

    model().requestSmartTriage(u"<m1@example.com>"_s);
    ASSERT_EQ(provider.questions.size(), 1);
    EXPECT_EQ(ask(u"<m1@example.com>"_s), InboxSmartAsk::pending);
    EXPECT_EQ(provider.questions.front().request,
        (SmartDecisionRequest {
            u"From: Ann Lee\nSubject: Can you review this?\nSnippet: Hi, the draft is attached."_s, std::nullopt, {}}));
    model().requestSmartTriage(u"<m1@example.com>"_s);
    EXPECT_EQ(provider.questions.size(), 1) << "already pending";

    provider.answer(0, decided(u"review request"_s));
    EXPECT_EQ(model().semanticTypes().value(u"<m1@example.com>"_s), u"review request"_s);
    EXPECT_EQ(ask(u"<m1@example.com>"_s), std::nullopt);
    model().requestSmartTriage(u"<m1@example.com>"_s);
    EXPECT_EQ(provider.questions.size(), 1) << "already has a type";
}

TEST_F(InboxViewModelTest, EachAnswerBecomesATypeARetryOrALocalKeep)
{
    const struct {
        const char* name;
        SmartDecisionResult result;
        std::optional<InboxSmartAsk> ask;
        QString failure;
    } cases[] = {
        {"a type", decided(u"question"_s), std::nullopt, {}},
        {"an empty type", decided(QString()), InboxSmartAsk::failed, InboxViewModel::failedText()},
        {"no type", decided(std::nullopt), InboxSmartAsk::failed, InboxViewModel::failedText()},
        {"no decision", {}, InboxSmartAsk::failed, InboxViewModel::failedText()},
        {"a back-off", failedWith(SmartDecisionError::Kind::backoff), InboxSmartAsk::failed,
            InboxViewModel::failedText()},
        {"refused as a secret", failedWith(SmartDecisionError::Kind::containsSecret), InboxSmartAsk::keptLocal,
            InboxViewModel::keptLocalText()},
        {"cancelled by the client", {.decision = {}, .error = {}, .isCancelled = true}, InboxSmartAsk::failed,
            InboxViewModel::failedText()},
    };
    for (const auto& testCase : cases) {
        model_.reset();
        provider.questions.clear();
        model().observe(mailMessage(1));
        model().requestSmartTriage(u"<m1@example.com>"_s);
        ASSERT_EQ(provider.questions.size(), 1) << testCase.name;
        provider.answer(0, testCase.result);
        EXPECT_EQ(ask(u"<m1@example.com>"_s), testCase.ask) << testCase.name;
        EXPECT_EQ(model().smartFailure(u"<m1@example.com>"_s), testCase.failure) << testCase.name;
        if (testCase.ask == InboxSmartAsk::failed) {
            model().requestSmartTriage(u"<m1@example.com>"_s);
            ASSERT_EQ(provider.questions.size(), 2) << testCase.name << ": a failed ask can be retried";
            EXPECT_EQ(provider.questions[1].request, provider.questions[0].request) << testCase.name;
        } else if (testCase.ask == InboxSmartAsk::keptLocal) {
            model().requestSmartTriage(u"<m1@example.com>"_s);
            EXPECT_EQ(provider.questions.size(), 1) << testCase.name << ": kept here for good";
        }
    }
}

TEST_F(InboxViewModelTest, ASecretInAnyTextKeepsTheMessageHereWithoutAQuestion)
{
    const QString key = QStringLiteral("AKIAIOSFODNN7EXAMPLE");
    const struct {
        const char* name;
        std::function<void(MailMessage&)> plant;
    } cases[] = {
        {"subject", [&](MailMessage& m) { m.subject = u"the key "_s + key; }},
        {"snippet", [&](MailMessage& m) { m.summary = u"use "_s + key + u" please"_s; }},
        {"sender", [&](MailMessage& m) { m.senderInfo.displayName = key; }},
        {"address", [&](MailMessage& m) { m.senderInfo.email = key + u"@example.com"_s; }},
    };
    for (const auto& testCase : cases) {
        model_.reset();
        MailMessage message = mailMessage(1);
        testCase.plant(message);
        model().observe(message);
        const QString id = model().topReplies().value(0).id;
        ASSERT_FALSE(id.isEmpty()) << testCase.name;
        model().requestSmartTriage(id);
        EXPECT_EQ(ask(id), InboxSmartAsk::keptLocal) << testCase.name;
        EXPECT_TRUE(provider.questions.isEmpty()) << testCase.name;
    }
}

TEST_F(InboxViewModelTest, ClearOrASwitchedSourceDuringARequestChangesNothingLater)
{
    model().observe(mailMessage(1));
    model().requestSmartTriage(u"<m1@example.com>"_s);
    ASSERT_EQ(provider.questions.size(), 1);
    model().clear();
    EXPECT_TRUE(provider.questions.front().isCancelled);
    provider.questions.front().done(decided(u"late"_s));
    EXPECT_TRUE(model().semanticTypes().isEmpty());
    EXPECT_TRUE(model().smartAsks().isEmpty());

    model().observe(mailMessage(1));
    model().requestSmartTriage(u"<m1@example.com>"_s);
    ASSERT_EQ(provider.questions.size(), 2) << "a new batch after the clear";
    model().select(InboxProviderKind::mock);
    model().select(QStringLiteral("appleMail"));
    EXPECT_FALSE(provider.questions[1].isCancelled) << "the chosen source was already Apple Mail";
    EXPECT_FALSE(defaults.storedValue(InboxViewModel::providerKey()).isValid());
    EXPECT_EQ(model().kindRawValue(), u"appleMail"_s);
}

TEST_F(InboxViewModelTest, TwoAsksAreSentOneAfterTheOther)
{
    model().observe(mailMessage(1));
    model().observe(mailMessage(2));
    model().requestSmartTriage(u"<m1@example.com>"_s);
    model().requestSmartTriage(u"<m2@example.com>"_s);
    ASSERT_EQ(provider.questions.size(), 1) << "the second waits for the running batch";
    provider.answer(0, decided(u"first"_s));
    ASSERT_EQ(provider.questions.size(), 2) << "a new batch takes up the second at once";
    EXPECT_TRUE(provider.questions[1].request.text.contains(u"Can you review"_s));
    provider.answer(1, failedWith(SmartDecisionError::Kind::timedOut));
    EXPECT_EQ(model().semanticTypes().value(u"<m1@example.com>"_s), u"first"_s);
    EXPECT_EQ(ask(u"<m2@example.com>"_s), InboxSmartAsk::failed);
}

TEST_F(InboxViewModelTest, WithoutAProviderOrPermissionNothingIsSent)
{
    for (const bool provided : {false, true}) {
        model_.reset();
        // No provider while Smart is allowed; a provider while it is not.
        withProvider = provided;
        isSmartAllowed = !provided;
        model().observe(mailMessage(1));
        model().requestSmartTriage(u"<m1@example.com>"_s);
        EXPECT_TRUE(provider.questions.isEmpty());
        EXPECT_EQ(ask(u"<m1@example.com>"_s), InboxSmartAsk::pending) << "recorded, waiting for permission";
        EXPECT_EQ(model().hasSmartProvider(), provided);
    }
    isSmartAllowed = true;
    model().recompute();
    EXPECT_EQ(provider.questions.size(), 1) << "a recompute takes up the pending ask once Smart is allowed";
}

} // namespace
} // namespace larkspire
