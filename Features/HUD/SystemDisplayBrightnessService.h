#pragma once

// Steps the built-in panel's backlight for the brightness keys and returns the
// new level for the HUD at once, while the panel glides to it at 60 Hz: each
// tick covers a third of the remaining distance (at least 0.006) and the
// glide snaps to the target within 0.002. Quick presses add up from the
// target rather than from where the glide is. Writes are whole driver units,
// a unit already written is not written again, and each press moves at least
// one unit. A glide that starts from a brightness that cannot be read writes
// nothing (the panel stays as it is) while the HUD moves from the middle.
// Main thread only.

#include "Platform/DisplayBrightnessControl.h"
#include "Platform/MediaKeyTap.h"

#include "Foundation/Scheduler.h"

namespace larkspire {

class SystemDisplayBrightnessService {
public:
    static constexpr double rampTickInterval = 1.0 / 60;
    static constexpr double rampEaseFactor = 0.34;
    static constexpr double rampMinStep = 0.006;
    static constexpr double rampSnapEpsilon = 0.002;

    SystemDisplayBrightnessService(DisplayBrightnessControl& control, Scheduler& scheduler);

    bool isAvailable() const { return control_.isAvailable(); }
    // The panel's brightness, 0...1; 0.5 when there is no backlight or it cannot be read.
    double currentBrightness() const;
    // Moves the target one step and returns its level (rounded, halves away from zero).
    int adjust(MediaKeyDirection direction, MediaKeyGranularity granularity);
    bool isRamping() const { return rampTask_.isPending(); }

private:
    void scheduleTick();
    void rampTick();
    void apply(double value);

    DisplayBrightnessControl& control_;
    Scheduler& scheduler_;
    DelayedTask rampTask_;
    double rampCurrent_ = 0.5;
    double rampTarget_ = 0.5;
    qint64 lastWrittenUnits_ = -1;
    // Whether this glide started from a brightness that was read.
    bool isGlideWritable_ = false;
};

} // namespace larkspire
