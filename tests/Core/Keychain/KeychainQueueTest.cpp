/*
 * Checks that keychain questions run one after another off the main thread and that their answers
 * come back on it. A question goes from the queue to a keychain double, and its answer then waits
 * as a posted event until the main thread handles it. The tests therefore wait for the queue first
 * and send the posted events second. They also cover failures, an owner destroyed before its
 * answer, and a queue closed in the middle of a read.
 */
#include "Core/Keychain/KeychainQueue.h"

#include "Core/Keychain/HeldKeychain.h"
#include "Core/Keychain/KeychainStoring.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace larkspire;

namespace {

// Remembers the thread of every call; fails while `failure` is set.
class ThreadKeychain final : public KeychainStoring {
public:
    std::optional<QString> read(const QString& account) override
    {
        note();
        return secrets.contains(account) ? std::optional(secrets.value(account)) : std::nullopt;
    }
    void save(const QString& secret, const QString& account) override
    {
        note();
        secrets.insert(account, secret);
    }
    void saveTyped(const QString& secret, const QString& account) override
    {
        // Counted before the save, so a typed save that fails still counts; the thread is noted
        // once, by `save`.
        ++typedSaves;
        save(secret, account);
    }
    void remove(const QString& account) override
    {
        note();
        secrets.remove(account);
    }

    QHash<QString, QString> secrets;
    std::optional<qint32> failure;
    // Written on the queue's thread, so a test reads it only after `answer()` has waited for the
    // queue to finish.
    QThread* thread = nullptr;
    int typedSaves = 0;

private:
    // Called first in each operation, so that a failing call throws before it looks at or changes
    // `secrets`.
    void note()
    {
        thread = QThread::currentThread();
        if (failure) {
            throw KeychainFailure(*failure);
        }
    }
};

class KeychainQueueTest : public ::testing::Test {
protected:
    // Every answer asked so far, handled on the main thread.
    void answer()
    {
        // The order matters: once the queue is idle the answers have been posted, and only then
        // can sending posted events deliver them all.
        queue.waitUntilIdle();
        QCoreApplication::sendPostedEvents();
    }

    ThreadKeychain keychain;
    KeychainQueue queue {keychain, QStringLiteral("com.larkspire.test.keychain")};
    QObject owner;
};

TEST_F(KeychainQueueTest, QuestionsAreAskedInOrderOffTheMainThreadAndAnsweredOnIt)
{
    std::vector<QString> answers;
    queue.saveTyped(QStringLiteral("sk_1"), QStringLiteral("dodo.live"), &owner,
        [&](const std::optional<KeychainFailure>& failure) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            answers.push_back(failure ? QStringLiteral("failed") : QStringLiteral("saved"));
        });
    queue.read(QStringLiteral("dodo.live"), &owner, [&](const KeychainQueue::Read& read) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        answers.push_back(read.secret.value_or(QStringLiteral("none")));
    });
    queue.remove(QStringLiteral("dodo.live"), &owner,
        [&](const std::optional<KeychainFailure>& failure) { answers.push_back(failure ? "failed" : "removed"); });
    queue.read(QStringLiteral("dodo.live"), &owner,
        [&](const KeychainQueue::Read& read) { answers.push_back(read.secret.value_or(QStringLiteral("none"))); });
    // The main thread has handled no events since the questions were asked, so the list is still
    // empty even if the queue has already finished them.
    EXPECT_TRUE(answers.empty()) << "an answer comes on a later turn of the event loop";
    answer();
    EXPECT_EQ(answers, (std::vector<QString> {"saved", "sk_1", "removed", "none"}));
    EXPECT_EQ(keychain.typedSaves, 1);
    ASSERT_NE(keychain.thread, nullptr);
    EXPECT_NE(keychain.thread, QCoreApplication::instance()->thread());
}

TEST_F(KeychainQueueTest, AFailureIsTheAnswerAndAnOwnerGoneHearsNothing)
{
    keychain.failure = -25308;
    std::optional<KeychainQueue::Read> read;
    // The outer optional tells whether the callback ran at all, the inner one whether it was given
    // a failure; a plain optional could not tell "no answer" from "saved".
    std::optional<std::optional<KeychainFailure>> saved;
    queue.read(QStringLiteral("umami"), &owner, [&](const KeychainQueue::Read& answer) { read = answer; });
    queue.saveTyped(QStringLiteral("k"), QStringLiteral("umami"), &owner,
        [&](const std::optional<KeychainFailure>& failure) { saved = failure; });
    answer();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->secret, std::nullopt);
    EXPECT_EQ(read->failure, KeychainFailure(-25308));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, KeychainFailure(-25308));

    keychain.failure.reset();
    auto gone = std::make_unique<QObject>();
    bool isHeard = false;
    queue.read(QStringLiteral("umami"), gone.get(), [&](const KeychainQueue::Read&) { isHeard = true; });
    // No events are handled between asking and this reset, so the answer cannot have been
    // delivered before its owner is gone.
    gone.reset();
    answer();
    EXPECT_FALSE(isHeard);
}

TEST(KeychainQueueClosing, AClosedQueueAsksNothingMoreAndAnswersAsAStoreThatIsNotRunning)
{
    larkspire::testing::HeldKeychain held;
    KeychainQueue queue(held, QStringLiteral("com.larkspire.test.keychain"));
    QObject owner;
    std::vector<std::optional<qint32>> failures;
    // The first question will be held inside its read while the second still waits in the queue,
    // which gives one of each kind when the queue closes.
    for (int question = 0; question < 2; ++question) {
        queue.read(QStringLiteral("dodo.live"), &owner, [&failures](const KeychainQueue::Read& read) {
            failures.push_back(read.failure ? std::optional(read.failure->status()) : std::nullopt);
        });
    }
    // Without this wait the queue could close before the first read had begun, and both questions
    // would count as not yet asked.
    ASSERT_TRUE(QTest::qWaitFor([&held] { return held.isReading.load(); }, 20000));
    queue.close();
    held.release();
    queue.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(held.reads, 1);
    // The read already under way ends normally, with no failure although the account is unknown;
    // the second question never reaches the keychain, which is why `reads` is 1, yet its callback
    // still gets a failure status.
    EXPECT_EQ(failures, (std::vector<std::optional<qint32>> {std::nullopt, -25291}));
}

} // namespace
