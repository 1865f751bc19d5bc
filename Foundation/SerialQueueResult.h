#pragma once

// Runs `work` on a serial queue and hands its result to `done` on the main
// thread on a later turn, unless `owner` is gone by then. For readers whose
// answers the main thread acts on.
//
//   runThenOnMainThread<Rows>(queue_, this, [reader] { return reader->rows(); },
//       [this](Rows rows) { show(rows); });

#include "Foundation/MainThread.h"
#include "Foundation/SerialQueue.h"

#include <functional>

namespace larkspire {

template <typename Result>
void runThenOnMainThread(
    SerialQueue& queue, const QObject* owner, std::function<Result()> work, std::function<void(Result)> done)
{
    // The owner is watched from now, on its own thread: once the work has run it may be gone.
    queue.async([guard = QPointer<const QObject>(owner), guarded = owner != nullptr, work = std::move(work),
                    done = std::move(done)] {
        postToMainThread(nullptr, [guard, guarded, done, result = work()] {
            if (guarded && !guard) {
                return;
            }
            done(result);
        });
    });
}

} // namespace larkspire
