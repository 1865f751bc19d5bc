#pragma once

// Pauses, resumes and cancels the Clock app's timer. Each command answers
// later, on the main thread, with whether the Clock app's own button was
// pressed. InactiveClockTimerController answers false at once.

#include <functional>

namespace larkspire {

class ClockTimerControlling {
public:
    using Completion = std::function<void(bool pressed)>;

    virtual ~ClockTimerControlling() = default;
    virtual void togglePauseResume(Completion done) = 0;
    virtual void stopTimer(Completion done) = 0;

protected:
    ClockTimerControlling() = default;
    ClockTimerControlling(const ClockTimerControlling&) = default;
    ClockTimerControlling& operator=(const ClockTimerControlling&) = default;
};

class InactiveClockTimerController final : public ClockTimerControlling {
public:
    void togglePauseResume(Completion done) override { done(false); }
    void stopTimer(Completion done) override { done(false); }
};

} // namespace larkspire
