#pragma once

// How a running conversion learns that it was cancelled. Shared by the caller's task handle, which cancels,
// and the conversion's worker, which checks `isCancelled()` between steps and, while a child process runs,
// installs a handler that stops it. Cancelling is once and for all. Thread-safe.

#include <functional>
#include <mutex>

namespace larkspire {

class FileConverterCancellation {
public:
    // Marks the work cancelled and runs the installed handler, if any, outside the lock.
    void cancel();
    bool isCancelled() const;

    // Installs the handler run by a later `cancel()`; runs it at once when already cancelled. One at a time:
    // a new handler replaces the old one.
    void setHandler(std::function<void()> handler);
    void clearHandler();

private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::function<void()> handler_;
};

} // namespace larkspire
