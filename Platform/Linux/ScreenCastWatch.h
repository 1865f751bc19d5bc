#pragma once

// The screen casts the screen-cast module sees, for
// OnDemandScreenCaptureDetection, which answers ScreenCaptureDetection's calls
// through it. A module's class cannot derive from the program's QObject types
// (the module would hold a second copy of their meta-objects), so a change is
// told to a handler instead of a signal: on the main thread, after a capture
// may have started or ended. Main thread only.

#include <functional>

namespace larkspire {

class ScreenCastWatch {
public:
    virtual ~ScreenCastWatch() = default;

    virtual void setChangeHandler(std::function<void()> handler) = 0;
    // As ScreenCaptureDetection's.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isAvailable() const = 0;
    virtual bool isCapturePresent() const = 0;

protected:
    ScreenCastWatch() = default;
    ScreenCastWatch(const ScreenCastWatch&) = default;
    ScreenCastWatch& operator=(const ScreenCastWatch&) = default;
};

} // namespace larkspire
