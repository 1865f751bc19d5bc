#pragma once

// The main thread: where the notch state, every view model and every view live.
//
//   postToMainThread(owner, [owner] { owner->apply(result); });
//
// runs the work on the main thread's event loop, and not at all if `owner` is
// destroyed first. Background threads (SerialQueue) use it to hand results back.
//
// Main-thread objects held by shared_ptr are created with MainThreadDeleter so
// that their teardown happens on the main thread even when the last reference
// goes away on another thread.

#include <QObject>
#include <QPointer>

#include <functional>

namespace larkspire {

bool isMainThread();

// Runs `work` on the main thread on a later turn of the event loop, unless
// `owner` (when given) is gone by then.
void postToMainThread(const QObject* owner, std::function<void()> work);

// Wraps `fn` so that it does nothing once `owner` is destroyed; the owner is
// held weakly. For callbacks handed to long-lived objects.
template <typename Owner, typename Fn> auto weakly(Owner* owner, Fn fn)
{
    return [guard = QPointer<Owner>(owner), fn = std::move(fn)](auto&&... args) {
        if (guard) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

struct MainThreadDeleter {
    template <typename T> void operator()(T* object) const
    {
        if (isMainThread()) {
            delete object;
        } else {
            postToMainThread(nullptr, [object] { delete object; });
        }
    }
};

} // namespace larkspire
