#pragma once

// A keychain service whose reads wait, on the thread that asks, until the test
// releases them: a Secret Service that holds its bus name and does not answer.
// A read left waiting gives up after a minute, so that a test of code that
// asks on the main thread fails instead of hanging.

#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/KeychainStoring.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace larkspire::testing {

class HeldKeychain final : public KeychainStoring {
public:
    std::optional<QString> read(const QString& account) override
    {
        std::unique_lock lock(mutex_);
        ++reads;
        isReading = true;
        released_.wait_for(lock, std::chrono::minutes(1), [this] { return isReleased_; });
        isReading = false;
        return secrets.contains(account) ? std::optional(secrets.value(account)) : std::nullopt;
    }
    void save(const QString& secret, const QString& account) override
    {
        std::lock_guard lock(mutex_);
        secrets.insert(account, secret);
    }
    void remove(const QString& account) override
    {
        std::lock_guard lock(mutex_);
        secrets.remove(account);
    }
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    // Set before the first read.
    QHash<QString, QString> secrets;
    std::atomic<bool> isReading = false;
    std::atomic<int> reads = 0;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

// Waits for a read to begin, then for a timer posted after that: a success
// when the main thread handled the timer while the read still waited.
inline ::testing::AssertionResult mainThreadGoesOnWhileReading(HeldKeychain& held)
{
    if (!QTest::qWaitFor([&held] { return held.isReading.load(); }, 20000))
        return ::testing::AssertionFailure() << "no read began";
    bool isTimerHandled = false;
    QTimer::singleShot(0, [&isTimerHandled] { isTimerHandled = true; });
    if (!QTest::qWaitFor([&isTimerHandled] { return isTimerHandled; }, 20000))
        return ::testing::AssertionFailure() << "the timer was never handled";
    if (!held.isReading)
        return ::testing::AssertionFailure() << "the timer was handled only once the read had ended";
    return ::testing::AssertionSuccess();
}

// Waits for a read to begin on `queue`, drops `owner` (whose work asked for it) while the
// read waits, then lets the read answer and hands the answer on as far as it goes: once
// this returns, whatever the answer would have reached has had its chance to.
template <typename Owner>
::testing::AssertionResult droppedWhileReading(std::unique_ptr<Owner>& owner, HeldKeychain& held, KeychainQueue& queue)
{
    if (!QTest::qWaitFor([&held] { return held.isReading.load(); }, 20000))
        return ::testing::AssertionFailure() << "no read began";
    owner.reset();
    held.release();
    queue.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

} // namespace larkspire::testing
