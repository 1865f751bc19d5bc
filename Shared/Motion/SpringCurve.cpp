/*
 * Evaluates the closed-form solution of a damped spring. displacement() and velocity() each pick
 * one of three formulas by zeta_: below 1 oscillating, exactly 1 critical, above 1 two decaying
 * exponentials. value() is 1 minus the displacement and velocity() is the derivative of value(),
 * so a change to one formula needs the matching change in the other. The settling time is computed
 * once, in the constructor.
 */
#include "Shared/Motion/SpringCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkspire {

namespace {

constexpr double kShortestResponse = 0.01;
constexpr double kLongestSettle = 10.0;

} // namespace

// duration_ comes last because computeSettlingDuration() reads omega_ and zeta_, and members are
// initialised in declaration order. A response that is not finite counts as 0 and is raised to
// 0.01 s, which keeps omega_ finite.
SpringCurve::SpringCurve(double response, double dampingFraction)
    : omega_(2 * std::numbers::pi / std::max(std::isfinite(response) ? response : 0.0, kShortestResponse)),
      zeta_(std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.01) : 1.0),
      duration_(computeSettlingDuration())
{
}

// Distance still to go (1 at rest at the start, 0 at the target).
double SpringCurve::displacement(double t) const
{
    if (zeta_ < 1) {
        const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
        return std::exp(-zeta_ * omega_ * t) * (std::cos(damped * t) + zeta_ * omega_ / damped * std::sin(damped * t));
    }
    // Needs its own case: the other two formulas divide by a root that is 0 here.
    if (zeta_ == 1) {
        return std::exp(-omega_ * t) * (1 + omega_ * t);
    }
    const double root = omega_ * std::sqrt(zeta_ * zeta_ - 1);
    const double r1 = -zeta_ * omega_ + root;
    const double r2 = -zeta_ * omega_ - root;
    // d(0) = 1, d'(0) = 0.
    const double c1 = -r2 / (r1 - r2);
    const double c2 = r1 / (r1 - r2);
    return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

double SpringCurve::value(double seconds) const
{
    return 1 - displacement(std::max(seconds, 0.0));
}

double SpringCurve::velocity(double seconds) const
{
    const double t = std::max(seconds, 0.0);
    if (zeta_ < 1) {
        const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
        return omega_ * omega_ / damped * std::exp(-zeta_ * omega_ * t) * std::sin(damped * t);
    }
    if (zeta_ == 1) {
        return omega_ * omega_ * t * std::exp(-omega_ * t);
    }
    const double root = omega_ * std::sqrt(zeta_ * zeta_ - 1);
    const double r1 = -zeta_ * omega_ + root;
    const double r2 = -zeta_ * omega_ - root;
    const double c1 = -r2 / (r1 - r2);
    const double c2 = r1 / (r1 - r2);
    return -(c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t));
}

double SpringCurve::computeSettlingDuration() const
{
    if (zeta_ < 1) {
        // The envelope of the oscillation bounds the displacement.
        const double envelope = std::log(1 / (kSettleTolerance * std::sqrt(1 - zeta_ * zeta_))) / (zeta_ * omega_);
        // The time at which exp(-zeta * omega * t) / sqrt(1 - zeta^2) falls to the tolerance:
        // response 0.3 and damping 0.55 give an omega of about 20.9 and a settling time of about
        // 0.62 s.
        return std::min(envelope, kLongestSettle);
    }
    // Monotonic: step until the displacement is small enough.
    double t = 0;
    // The 10 s limit also ends this loop for heavily damped springs, which creep towards the
    // target.
    const double step = 0.001;
    while (displacement(t) > kSettleTolerance && t < kLongestSettle) {
        t += step;
    }
    return t;
}

} // namespace larkspire
