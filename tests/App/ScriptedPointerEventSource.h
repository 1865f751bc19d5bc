/*
 * Stands in for the system's pointer events: start() always succeeds and records the kinds asked
 * for, and press, release and move emit their signals at once.
 */
#pragma once

// A pointer event source the test drives by hand.

#include "Platform/GlobalPointerEventSource.h"

namespace larkspire::testing {

class ScriptedPointerEventSource final : public GlobalPointerEventSource {
    Q_OBJECT
public:
    using GlobalPointerEventSource::GlobalPointerEventSource;

    bool start(Kinds kinds) override
    {
        kinds_ = kinds;
        running_ = true;
        return true;
    }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }
    Kinds kinds() const { return kinds_; }

    void press(PointerButton button, quint64 time = 0)
    {
        // An event sent while stopped is dropped, not kept for a later start, just as if nobody
        // listened.
        if (running_) {
            Q_EMIT buttonPressed(button, time);
        }
    }
    void release(PointerButton button)
    {
        if (running_) {
            Q_EMIT buttonReleased(button);
        }
    }
    void move()
    {
        if (running_) {
            Q_EMIT pointerMoved();
        }
    }

private:
    Kinds kinds_;
    bool running_ = false;
};

} // namespace larkspire::testing
