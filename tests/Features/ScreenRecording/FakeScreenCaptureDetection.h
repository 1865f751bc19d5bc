#pragma once

// Captures as a test sets them, with the change hint sent only when asked.

#include "Platform/ScreenCaptureDetection.h"

namespace larkspire::testing {

class FakeScreenCaptureDetection final : public ScreenCaptureDetection {
    Q_OBJECT
public:
    bool isCapturing = false;
    bool isWatching = false;
    int starts = 0;

    bool start() override
    {
        ++starts;
        isWatching = true;
        return true;
    }
    void stop() override { isWatching = false; }
    bool isAvailable() const override { return isWatching; }
    bool isCapturePresent() const override { return isCapturing; }

    // The capture comes or goes, with the hint (`hint` false: silently).
    void setCapturing(bool capturing, bool hint = true)
    {
        isCapturing = capturing;
        if (hint) {
            Q_EMIT capturesMayHaveChanged();
        }
    }
};

} // namespace larkspire::testing
