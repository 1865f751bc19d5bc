/*
 * Checks a queue that runs its work in order on one thread of its own, and the helpers that carry
 * work back to the main thread. Results are read after waitUntilIdle() or after the queue's
 * destruction, which is what lets the tests share plain locals with the queued work. Work posted
 * to the main thread also needs the event loop to run, and is dropped if its owner has been
 * destroyed.
 */
#include "Foundation/SerialQueue.h"
#include "Foundation/MainThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using larkspire::SerialQueue;

TEST(SerialQueue, RunsInOrderOffTheMainThread)
{
    SerialQueue queue(QStringLiteral("com.larkspire.test.queue"));
    // Needs no lock: the queue runs one piece of work at a time, and the test reads the list only
    // after waitUntilIdle().
    std::vector<int> order;
    std::atomic<bool> offMain {true};
    for (int i = 0; i < 100; ++i) {
        queue.async([&, i] {
            offMain = offMain && !larkspire::isMainThread() && queue.isCurrent();
            order.push_back(i);
        });
    }
    queue.waitUntilIdle();
    // ASSERT rather than EXPECT, because the loop below indexes 100 elements.
    ASSERT_EQ(order.size(), 100U);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
    EXPECT_TRUE(offMain);
}

// The names of this process's threads, as the kernel reports them.
static std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    // Each folder here is one thread, and its comm file holds the name followed by a newline,
    // which trimmed() removes. A thread that ends after the listing is skipped, as its file no
    // longer opens.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly)) {
            names.push_back(comm.readAll().trimmed().toStdString());
        }
    }
    return names;
}

TEST(SerialQueue, StartsItsThreadWithTheFirstWorkAndOnlyThen)
{
    const std::string name = "arkspire.unused"; // the label's last 15 bytes
    {
        SerialQueue unused(QStringLiteral("com.larkspire.unused"));
        EXPECT_FALSE(unused.isCurrent());
        const std::vector<std::string> before = threadNames();
        EXPECT_EQ(std::count(before.begin(), before.end(), name), 0) << "no thread before any work";
    }
    SerialQueue queue(QStringLiteral("com.larkspire.unused"));
    std::atomic<bool> ranOnQueue {false};
    queue.async([&] { ranOnQueue = queue.isCurrent(); });
    queue.waitUntilIdle();
    EXPECT_TRUE(ranOnQueue);
    // Listed while the queue is still in scope, so its thread is there to be found although it has
    // no work left.
    const std::vector<std::string> names = threadNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
}

TEST(SerialQueue, DestructorDrainsQueuedWork)
{
    std::atomic<int> ran {0};
    {
        SerialQueue queue(QStringLiteral("com.larkspire.test.drain"));
        for (int i = 0; i < 10; ++i) {
            // Nothing waits for this work explicitly: the end of the block destroys the queue, and
            // the destructor must run all ten pieces first. The counter is declared outside the
            // block so that it outlives them.
            queue.async([&] { ++ran; });
        }
    }
    EXPECT_EQ(ran, 10);
}

TEST(MainThread, PostedWorkRunsOnMainThreadUnlessOwnerIsGone)
{
    SerialQueue queue(QStringLiteral("com.larkspire.test.hop"));
    bool ranOnMain = false;
    bool ranForGoneOwner = false;
    auto owner = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    queue.async([&, ownerPtr = owner.get(), gonePtr = gone.get()] {
        larkspire::postToMainThread(ownerPtr, [&] { ranOnMain = larkspire::isMainThread(); });
        larkspire::postToMainThread(gonePtr, [&] { ranForGoneOwner = true; });
    });
    queue.waitUntilIdle();
    // Both posts have been made by now, but the main thread has processed no events since, so they
    // are still pending. Destroying the owner at this point tests that a pending post is dropped.
    gone.reset();
    QElapsedTimer timer;
    timer.start();
    // The time limit turns a post that never arrives into a failed check instead of a hang.
    while (!ranOnMain && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // One more pass gives work for the destroyed owner a chance to run, so that the check below
    // would notice it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranOnMain);
    EXPECT_FALSE(ranForGoneOwner);
}

TEST(MainThread, WeaklyDoesNothingOnceOwnerIsGone)
{
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    auto callback = larkspire::weakly(owner.get(), [&](int by) { calls += by; });
    callback(2);
    owner.reset();
    // Had this call gone through, the sum would be 7.
    callback(5);
    EXPECT_EQ(calls, 2);
}
