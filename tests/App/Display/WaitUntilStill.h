#pragma once

#include "App/WindowFrameCounter.h"

#include "Support/TestDisplay.h"

#include <QElapsedTimer>

namespace larkspire {

// Waits until the window has drawn nothing for `stillMilliseconds`, for at most `withinMilliseconds`.
inline bool waitUntilStill(const WindowFrameCounter& frames, int stillMilliseconds, int withinMilliseconds)
{
    QElapsedTimer still;
    still.start();
    int seen = frames.frames();
    return testing::TestDisplay::waitUntil(
        [&] {
            if (frames.frames() != seen) {
                seen = frames.frames();
                still.restart();
            }
            return still.elapsed() >= stillMilliseconds;
        },
        withinMilliseconds);
}

} // namespace larkspire
