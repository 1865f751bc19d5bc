#include "Platform/Linux/BackgroundCalendarEventStore.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace larkspire {
namespace {

// What the store on the thread is given and what it saw, shared with the test.
struct StoreState {
    // Each access question waits for one release.
    QSemaphore accessGate;
    std::atomic<bool> isAccessible {true};
    std::atomic<int> accessQuestions {0};
    std::atomic<int> reads {0};
    std::mutex mutex;
    QList<CalendarEvent> stored;
    QList<QThread*> threads;
    std::function<void()> reportChange;
    bool isWatching = false;

    void note()
    {
        std::scoped_lock lock(mutex);
        threads.append(QThread::currentThread());
    }
};

// A store whose access question blocks, as a calendar server does while its services start.
class GatedCalendarEventStore final : public CalendarEventStore {
public:
    explicit GatedCalendarEventStore(std::shared_ptr<StoreState> state) : state_(std::move(state)) { state_->note(); }
    ~GatedCalendarEventStore() override { state_->note(); }

    bool hasFullAccess() override
    {
        state_->note();
        ++state_->accessQuestions;
        state_->accessGate.acquire();
        return state_->isAccessible;
    }
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override
    {
        state_->note();
        ++state_->reads;
        std::scoped_lock lock(state_->mutex);
        QList<CalendarEvent> overlapping;
        for (const CalendarEvent& event : std::as_const(state_->stored)) {
            if (event.end > from && event.start < to) {
                overlapping.append(event);
            }
        }
        return overlapping;
    }
    void setChangeHandler(std::function<void()> handler) override
    {
        std::scoped_lock lock(state_->mutex);
        state_->reportChange = std::move(handler);
    }
    void setWatching(bool watching) override
    {
        std::scoped_lock lock(state_->mutex);
        state_->isWatching = watching;
    }

private:
    std::shared_ptr<StoreState> state_;
};

CalendarEvent occurrence(const QString& identifier, const QDateTime& start)
{
    CalendarEvent event;
    event.identifier = identifier;
    event.title = identifier;
    event.start = start;
    event.end = start.addSecs(1800);
    return event;
}

class BackgroundCalendarEventStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<BackgroundCalendarEventStore> makeStore()
    {
        auto store = std::make_unique<BackgroundCalendarEventStore>(
            [state = state] { return std::make_unique<GatedCalendarEventStore>(state); });
        store->setChangeHandler([this] { ++changes; });
        return store;
    }

    std::shared_ptr<StoreState> state = std::make_shared<StoreState>();
    int changes = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
};

TEST_F(BackgroundCalendarEventStoreTest, AnswersAtOnceWhileTheStoreBlocksAndReportsWhatChanged)
{
    state->stored = {occurrence(QStringLiteral("review"), now.addSecs(600))};
    auto store = makeStore();

    EXPECT_FALSE(store->hasFullAccess()) << "nothing is known while the store's question blocks";
    EXPECT_FALSE(store->hasFullAccess());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->accessQuestions == 1; }));
    EXPECT_TRUE(store->events(now, now.addDays(7)).isEmpty());
    // This question and the ones after it answer at once.
    state->accessGate.release(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_EQ(state->accessQuestions, 1) << "one question at a time";
    EXPECT_TRUE(store->hasFullAccess());

    // The span asked before access came is read once access comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_EQ(store->events(now, now.addDays(7)), state->stored);
    EXPECT_EQ(store->events(now.addSecs(1), now.addDays(7)), state->stored) << "a later span is read again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->reads == 2; }));
    // The store's thread does one thing at a time: once it has done the next, the read's answer is in.
    store->setWatching(true);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        std::scoped_lock lock(state->mutex);
        return state->isWatching;
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 2) << "a read that finds the same occurrences is no change";

    // A change the store reports on its thread is read again and shown.
    {
        std::scoped_lock lock(state->mutex);
        state->stored.append(occurrence(QStringLiteral("coffee"), now.addSecs(300)));
    }
    state->reportChange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 3; }));
    EXPECT_EQ(store->events(now, now.addDays(7)).size(), 2);

    store.reset();
    std::scoped_lock lock(state->mutex);
    ASSERT_FALSE(state->threads.isEmpty());
    EXPECT_NE(state->threads.front(), QThread::currentThread());
    for (QThread* thread : std::as_const(state->threads)) {
        EXPECT_EQ(thread, state->threads.front()) << "made, used and destroyed on the one thread";
    }
}

TEST_F(BackgroundCalendarEventStoreTest, AccessTakenBackIsNoticedAtTheNextQuestion)
{
    state->stored = {occurrence(QStringLiteral("review"), now.addSecs(600))};
    state->accessGate.release(1000);
    auto store = makeStore();
    store->hasFullAccess();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->hasFullAccess(); }));
    store->events(now, now.addDays(7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->events(now, now.addDays(7)).isEmpty(); }));
    const int changesBefore = changes;

    state->isAccessible = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->hasFullAccess(); }, 5000)) << "access once granted stays granted";
    EXPECT_TRUE(store->events(now, now.addDays(7)).isEmpty());
    EXPECT_EQ(changes, changesBefore + 1);
}

TEST_F(BackgroundCalendarEventStoreTest, DeniedAccessIsAskedAgainAndAStoreStillBlockedIsWaitedForAtTheEnd)
{
    state->isAccessible = false;
    auto store = makeStore();
    EXPECT_FALSE(store->hasFullAccess());
    state->accessGate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->accessQuestions == 1; }));
    // Asked again, as the settings page does, once the first answer is in.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        EXPECT_FALSE(store->hasFullAccess());
        return state->accessQuestions == 2;
    }));
    EXPECT_FALSE(store->hasFullAccess());
    EXPECT_EQ(changes, 0) << "no access before, none now: no change";

    // The second question still blocks; the end waits for it rather than leave the thread behind.
    std::thread releaser([&] {
        // Released while the end is meant to be waiting: a pause on purpose, not a wait for something.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        state->accessGate.release();
    });
    store.reset();
    releaser.join();
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace larkspire
