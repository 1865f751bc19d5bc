#pragma once

// Time and delayed work on the main thread.
//
// Everything that waits (the engine's pauses, notice timers, grace periods)
// asks a Scheduler instead of sleeping or starting QTimers of its own, so that
// tests can drive time with ManualScheduler:
//
//   DelayedTask task = scheduler.schedule(0.35, [weak = QPointer(this)] {
//       if (weak) weak->collapse();
//   });
//   task.cancel();          // or let `task` go out of scope: it cancels itself
//   task.detach();          // keep it running after the handle is gone
//
// A task scheduled with delay 0 runs on a later turn of the event loop, never
// inside schedule(), so a chain of zero-delay tasks never grows the stack.

#include <QDateTime>

#include <functional>
#include <memory>

namespace larkspire {

class DelayedTask {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
    };

    DelayedTask() = default;
    explicit DelayedTask(std::shared_ptr<State> state);
    DelayedTask(DelayedTask&& other) noexcept;
    DelayedTask& operator=(DelayedTask&& other) noexcept;
    DelayedTask(const DelayedTask&) = delete;
    DelayedTask& operator=(const DelayedTask&) = delete;
    ~DelayedTask();

    void cancel();
    // Lets the task run even after this handle is destroyed.
    void detach();
    // True while the task is scheduled and neither run nor cancelled.
    bool isPending() const;

private:
    std::shared_ptr<State> state_;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Monotonic seconds since an arbitrary start; only differences mean anything.
    virtual double now() const = 0;
    // The wall clock, for time stamps that are stored or shown.
    virtual QDateTime wallNow() const = 0;
    // Runs `work` on the main thread after `delaySeconds` (NaN or negative: 0).
    [[nodiscard]] virtual DelayedTask schedule(double delaySeconds, std::function<void()> work) = 0;
    // Like schedule(), for work that may run up to `toleranceSeconds` off its
    // time, such as the next turn of a poll: the loop may then wake once for it
    // and for other work due about then. Where a scheduler cannot choose, it
    // runs as schedule() does.
    [[nodiscard]] virtual DelayedTask scheduleWithTolerance(
        double delaySeconds, double toleranceSeconds, std::function<void()> work);

    // Shorthand for a detached task on the next turn of the loop.
    void post(std::function<void()> work);
};

} // namespace larkspire
