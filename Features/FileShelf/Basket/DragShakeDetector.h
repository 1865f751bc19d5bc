#pragma once

// Tells a shake from the horizontal positions of a drag: three turns of the
// pointer within 0.8 s, each after a swing of at least 30 pt. A plain value;
// only arithmetic, for every drag step anywhere on the desktop.

#include <QList>

#include <optional>

namespace larkspire {

class DragShakeDetector {
public:
    static constexpr double shortestSwing = 30;
    static constexpr double reversalLifetime = 0.8;
    static constexpr int reversalsPerShake = 3;

    // True when the sample at `x` (points), taken at `time` (seconds), completes a shake.
    bool add(double x, double time);
    // Forgets the drag so far; the swing start is set again by the next sample.
    void reset();

private:
    std::optional<double> lastX_;
    double direction_ = 0;
    double swingStartX_ = 0;
    // Times of the counted turns, oldest first; at most two between samples.
    QList<double> reversals_;
};

} // namespace larkspire
