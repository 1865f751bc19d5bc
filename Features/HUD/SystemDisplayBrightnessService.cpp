/*
 * Turns a key press into a target level and a chain of one-shot timer ticks that carry the panel
 * there. adjust() moves the target and starts the chain; each rampTick() writes through apply()
 * and schedules the next one until the target is reached. The pending tick is what marks a glide
 * as running, so a press during it only moves the target.
 */
#include "SystemDisplayBrightnessService.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

SystemDisplayBrightnessService::SystemDisplayBrightnessService(DisplayBrightnessControl& control, Scheduler& scheduler)
    : control_(control), scheduler_(scheduler)
{
}

double SystemDisplayBrightnessService::currentBrightness() const
{
    const std::optional<qint64> units = control_.isAvailable() ? control_.current() : std::nullopt;
    if (!units) {
        return 0.5;
    }
    return std::clamp(double(*units) / double(control_.maximum()), 0.0, 1.0);
}

int SystemDisplayBrightnessService::adjust(MediaKeyDirection direction, MediaKeyGranularity granularity)
{
    double step = granularity == MediaKeyGranularity::fine ? 1.0 / 64 : 1.0 / 16;
    if (control_.isAvailable()) {
        // A coarse panel needs a bigger step: with a maximum of 10, a fine press moves 0.1 instead
        // of 1/64.
        step = std::max(step, 1.0 / double(control_.maximum()));
    }
    double base = rampTarget_;
    if (!isRamping()) {
        const std::optional<qint64> units = control_.isAvailable() ? control_.current() : std::nullopt;
        isGlideWritable_ = units.has_value();
        // Starting from the level just read lets apply() skip ticks that still round to it; -1
        // matches no real level.
        lastWrittenUnits_ = units.value_or(-1);
        base = currentBrightness();
        rampCurrent_ = base;
    }
    rampTarget_ = std::clamp(direction == MediaKeyDirection::up ? base + step : base - step, 0.0, 1.0);
    if (!isRamping()) {
        scheduleTick();
    }
    return int(std::lround(rampTarget_ * 100));
}

void SystemDisplayBrightnessService::scheduleTick()
{
    rampTask_ = scheduler_.schedule(rampTickInterval, [this] { rampTick(); });
}

void SystemDisplayBrightnessService::rampTick()
{
    const double distance = rampTarget_ - rampCurrent_;
    if (std::abs(distance) <= rampSnapEpsilon) {
        rampCurrent_ = rampTarget_;
        apply(rampTarget_);
        return;
    }
    double step = distance * rampEaseFactor;
    if (std::abs(step) < rampMinStep) {
        // Limiting the distance itself keeps its sign and cannot overshoot: from 0.004 away the
        // step is 0.004, not 0.006.
        step = std::clamp(distance, -rampMinStep, rampMinStep);
    }
    rampCurrent_ += step;
    apply(rampCurrent_);
    scheduleTick();
}

void SystemDisplayBrightnessService::apply(double value)
{
    if (!isGlideWritable_) {
        return;
    }
    const qint64 units = std::lround(std::clamp(value, 0.0, 1.0) * double(control_.maximum()));
    if (units == lastWrittenUnits_) {
        return;
    }
    lastWrittenUnits_ = units;
    control_.write(units);
}

} // namespace larkspire
