#pragma once

// What the inbox page tests work with (the singleton "InboxViewsFixture" of
// "import LarkspireTest"): a fresh inbox view model over settings in memory,
// with Smart whose answers the test gives by hand, the mail it observes and
// how often it ranked; and the home pages' pager of the program, whose inbox
// page is this page over this model.

#include "Features/HomePage/HomePagePager.h"
#include "Features/Inbox/InboxViewModel.h"
#include "Features/Smart/SmartClipboardFakes.h"

#include "Support/InMemoryUserDefaults.h"

#include <QObject>

#include <memory>

namespace larkspire {
class AppContainer;
}

class InboxViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::InboxViewModel* model READ model NOTIFY reopened)
    Q_PROPERTY(int questionCount READ questionCount)
    // Rankings of the mail since the model was made (each reads the clock once).
    Q_PROPERTY(int rankings READ rankings)
    // Pages the media player, the inbox and the weather, in that order; made on first use.
    Q_PROPERTY(larkspire::HomePagePager* pager READ pager CONSTANT)
public:
    InboxViewsFixture();
    ~InboxViewsFixture() override;

    larkspire::InboxViewModel* model() const { return model_.get(); }
    int questionCount() const { return static_cast<int>(provider_.questions.size()); }
    int rankings() const { return rankings_; }
    larkspire::HomePagePager* pager();

    Q_INVOKABLE void reset(bool isEnabled, bool hasAccess, bool withSmart)
    {
        isEnabled_ = isEnabled;
        hasAccess_ = hasAccess;
        isSmartAllowed_ = true;
        model_.reset();
        provider_.questions.clear();
        model_ = std::make_unique<larkspire::InboxViewModel>(larkspire::InboxViewModel::Dependencies {
            .defaults = defaults_,
            .now =
                [this] {
                    ++rankings_;
                    return QDateTime::currentDateTimeUtc();
                },
            .isEnabled = [this] { return isEnabled_; },
            .hasAccess = [this] { return hasAccess_; },
            .smartProvider = withSmart ? &provider_ : nullptr,
            .isSmartAllowed = [this] { return isSmartAllowed_; },
        });
        model_->recompute();
        rankings_ = 0;
        Q_EMIT reopened();
    }
    // Mail's data appears or goes; the model sees it at its next look.
    Q_INVOKABLE void setAccess(bool hasAccess) { hasAccess_ = hasAccess; }
    // Smart requests become allowed or not; the model sees it at its next look.
    Q_INVOKABLE void setSmartAllowed(bool allowed) { isSmartAllowed_ = allowed; }
    // A mail from `sender` received a minute ago; its Message-ID is "<`id`@example.com>".
    Q_INVOKABLE void receive(const QString& id, const QString& sender, const QString& subject)
    {
        larkspire::MailMessage message;
        message.rowID = 1;
        message.messageIDHeader = QStringLiteral("<%1@example.com>").arg(id);
        message.subject = subject;
        message.summary = QStringLiteral("Could you look at it today?");
        message.receivedDate = QDateTime::currentDateTimeUtc().addSecs(-60);
        message.senderInfo.displayName = sender;
        model_->observe(message);
    }
    // Answers the question asked `index`-th with a type, or with none when `type` is empty.
    Q_INVOKABLE void answer(int index, const QString& type)
    {
        larkspire::SmartDecision decision;
        decision.semanticType = type;
        provider_.answer(index, {.decision = decision, .error = {}, .isCancelled = false});
    }

Q_SIGNALS:
    void reopened();

private:
    larkspire::testing::InMemoryUserDefaults defaults_;
    larkspire::testing::ManualDecisionProvider provider_;
    bool isEnabled_ = true;
    bool hasAccess_ = true;
    bool isSmartAllowed_ = true;
    std::unique_ptr<larkspire::InboxViewModel> model_;
    int rankings_ = 0;
    larkspire::testing::InMemoryUserDefaults programDefaults_;
    std::unique_ptr<larkspire::AppContainer> program_;
};
