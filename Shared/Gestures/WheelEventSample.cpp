/*
 * Converts a Qt wheel event into a ScrollSample, preferring pixel deltas and falling back to angle
 * deltas scaled to notches.
 */
#include "Shared/Gestures/WheelEventSample.h"

#include <QWheelEvent>

namespace larkspire {

namespace {

constexpr double kAnglePerNotch = 120;

ScrollPhase phaseOf(Qt::ScrollPhase phase)
{
    switch (phase) {
    case Qt::ScrollBegin:
        return ScrollPhase::began;
    case Qt::ScrollUpdate:
        return ScrollPhase::changed;
    case Qt::ScrollEnd:
        return ScrollPhase::ended;
    case Qt::NoScrollPhase:
    case Qt::ScrollMomentum:
        break;
    }
    // Momentum has no phase of its own here; from() reports it through isMomentum, which tells it
    // apart from an event without a phase.
    return ScrollPhase::none;
}

} // namespace

ScrollSample WheelEventSample::from(const QWheelEvent& event)
{
    ScrollSample sample;
    sample.hasPreciseDeltas = !event.pixelDelta().isNull();
    if (sample.hasPreciseDeltas) {
        sample.deltaX = event.pixelDelta().x();
        sample.deltaY = event.pixelDelta().y();
    } else {
        // An angle of 120 gives 1 and a finer step of 60 gives 0.5.
        sample.deltaX = event.angleDelta().x() / kAnglePerNotch;
        sample.deltaY = event.angleDelta().y() / kAnglePerNotch;
    }
    sample.phase = phaseOf(event.phase());
    sample.isMomentum = event.phase() == Qt::ScrollMomentum;
    sample.isDirectionInverted = event.inverted();
    // Qt gives milliseconds, so 1500 becomes 1.5.
    sample.timestamp = static_cast<double>(event.timestamp()) / 1000.0;
    return sample;
}

} // namespace larkspire
