#pragma once

// The motion of a damped spring as the notch's animation presets describe it:
// `response` is the period of the undamped oscillation in seconds,
// `dampingFraction` the ratio to critical damping (below 1 it overshoots).
// The spring starts at rest at 0 and settles at 1 (unit mass, stiffness
// (2 pi / response)^2, damping 4 pi dampingFraction / response).
//
//   const SpringCurve spring(0.3, 0.55);
//   spring.value(0.1);         // progress after 0.1 s, may exceed 1
//   spring.settlingDuration(); // seconds until it stays within 0.001 of 1

namespace larkspire {

class SpringCurve {
public:
    static constexpr double kSettleTolerance = 0.001;

    SpringCurve(double response, double dampingFraction);

    double value(double seconds) const;
    double velocity(double seconds) const;
    double settlingDuration() const { return duration_; }

private:
    double displacement(double seconds) const;
    double computeSettlingDuration() const;

    double omega_;
    double zeta_;
    double duration_;
};

} // namespace larkspire
