/*
 * Keeps a one-way flag and one handler under a mutex; cancel() and setHandler() both decide under
 * the lock and call a copy after releasing it, since a handler that calls back into this object
 * would otherwise deadlock.
 */
#include "Features/FileConverter/Services/FileConverterCancellation.h"

namespace larkspire {

void FileConverterCancellation::cancel()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) {
            return;
        }
        cancelled_ = true;
        handler = handler_;
    }
    if (handler) {
        handler();
    }
}

bool FileConverterCancellation::isCancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

void FileConverterCancellation::setHandler(std::function<void()> handler)
{
    bool runNow = false;
    {
        std::lock_guard lock(mutex_);
        handler_ = handler;
        runNow = cancelled_;
    }
    if (runNow && handler) {
        handler();
    }
}

void FileConverterCancellation::clearHandler()
{
    std::lock_guard lock(mutex_);
    handler_ = nullptr;
}

} // namespace larkspire
