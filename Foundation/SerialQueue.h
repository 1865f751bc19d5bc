#pragma once

// A serial background queue: one worker thread, started by the first piece of
// work, that runs submitted work in order, labelled after the program and the
// area ("com.larkspire.download.monitor").
// Database and file watchers, child-process readers and probes run here and
// hand their results back with postToMainThread().
//
//   SerialQueue queue("com.larkspire.download.monitor");
//   queue.async([this] { auto r = scan(); postToMainThread(this, [this, r] { apply(r); }); });
//
// The destructor runs what is already queued, then joins the thread.

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace larkspire {

class SerialQueue {
public:
    explicit SerialQueue(QString label);
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;
    ~SerialQueue();

    const QString& label() const { return label_; }
    void async(std::function<void()> work);
    // Blocks until every piece of work submitted so far has run. For tests and shutdown.
    void waitUntilIdle();
    bool isCurrent() const;

private:
    void run();

    QString label_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> work_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace larkspire
