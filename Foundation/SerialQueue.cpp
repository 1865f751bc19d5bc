#include "Foundation/SerialQueue.h"

#include <pthread.h>

namespace larkspire {

SerialQueue::SerialQueue(QString label) : label_(std::move(label)), thread_([this] { run(); })
{
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialQueue::async(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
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
