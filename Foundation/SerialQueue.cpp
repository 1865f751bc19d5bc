#include "Foundation/SerialQueue.h"

#include <pthread.h>

namespace larkspire {

// The worker thread starts with the first piece of work: many queues belong to
// monitors that may never run, and an idle thread still costs its stack and
// its allocator arena.
SerialQueue::SerialQueue(QString label) : label_(std::move(label))
{
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (!thread_.joinable()) {
            return;
        }
    }
    wake_.notify_all();
    thread_.join();
}

void SerialQueue::async(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void SerialQueue::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return work_.empty() && !running_; });
}

bool SerialQueue::isCurrent() const
{
    // The thread is started under the lock by async().
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == thread_.get_id();
}

void SerialQueue::run()
{
    // Thread names are limited to 15 bytes: keep the most specific end of the label.
    const QByteArray name = label_.toUtf8().right(15);
    pthread_setname_np(pthread_self(), name.constData());
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            if (work_.empty()) {
                return; // stopping and drained
            }
            next = std::move(work_.front());
            work_.pop_front();
            running_ = true;
        }
        next();
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace larkspire
