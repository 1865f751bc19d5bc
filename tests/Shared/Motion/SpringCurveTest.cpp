/*
 * Checks a motion from 0 to 1 at three levels: the spring formula, the easing curve built from it,
 * and the map of duration and easing that an animation becomes. The settling duration links them:
 * it turns easing progress back into seconds, and rounded to milliseconds it is the duration in
 * the map.
 */
#include "Shared/Motion/SpringCurve.h"
#include "Shared/Motion/AnimationCurves.h"
#include "Shared/Motion/SpringEasing.h"

#include <QEasingCurve>
#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace larkspire {
namespace {

struct SpringCase {
    double response;
    double damping;
};

class SpringCurveTest : public ::testing::TestWithParam<SpringCase> { };

TEST_P(SpringCurveTest, StartsAtRestAndSettlesAtTheTarget)
{
    const SpringCurve spring(GetParam().response, GetParam().damping);
    EXPECT_DOUBLE_EQ(spring.value(0), 0);
    EXPECT_NEAR(spring.velocity(0), 0, 1e-9);
    const double end = spring.settlingDuration();
    EXPECT_GT(end, 0);
    // Checking the settling time alone could pass by luck, since an oscillating spring crosses the
    // target again and again. Two more seconds in steps of 0.01 show that it stays within the
    // tolerance.
    for (double t = end; t < end + 2; t += 0.01) {
        EXPECT_NEAR(spring.value(t), 1, SpringCurve::kSettleTolerance * 1.01) << t;
    }
}

TEST_P(SpringCurveTest, TheSampledEasingFollowsTheMotion)
{
    const SpringCurve spring(GetParam().response, GetParam().damping);
    const QEasingCurve easing = SpringEasing::curve(GetParam().response, GetParam().damping);
    const double end = SpringEasing::duration(GetParam().response, GetParam().damping);
    EXPECT_DOUBLE_EQ(end, spring.settlingDuration());
    for (double fraction = 0.05; fraction < 1; fraction += 0.05) {
        EXPECT_DOUBLE_EQ(easing.valueForProgress(fraction), spring.value(fraction * end)) << fraction;
    }
    // The spring is merely close to 1 when it settles, but the easing has to end on exactly 1, so
    // the last point is not compared with the spring.
    EXPECT_DOUBLE_EQ(easing.valueForProgress(1), 1);
}

// Damping below 1 oscillates, 1.0 is critical and 1.6 is overdamped, so the presets cover the
// three forms of the solution.
INSTANTIATE_TEST_SUITE_P(Presets, SpringCurveTest,
    ::testing::Values(SpringCase {0.3, 0.55}, SpringCase {0.28, 0.73}, SpringCase {0.45, 0.86}, SpringCase {0.5, 1.0},
        SpringCase {0.4, 1.6}));

TEST(SpringCurveTest, UnderdampedSpringOvershootsByItsDampingRatio)
{
    // First peak of an underdamped spring: 1 + exp(-pi zeta / sqrt(1 - zeta^2)).
    const double zeta = 0.55;
    const SpringCurve spring(0.3, zeta);
    const double omega = 2 * std::numbers::pi / 0.3;
    // Half a damped period: 0.15 / 0.835 gives about 0.18 s, where the value is about 1.126 and
    // the velocity passes through zero.
    const double peakTime = std::numbers::pi / (omega * std::sqrt(1 - zeta * zeta));
    EXPECT_NEAR(spring.value(peakTime), 1 + std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta)), 1e-9);
    EXPECT_NEAR(spring.velocity(peakTime), 0, 1e-9);
}

TEST(SpringCurveTest, NonsenseParametersStillGiveAFiniteCurve)
{
    for (const SpringCurve& spring :
        {SpringCurve(0, 0), SpringCurve(std::nan(""), std::nan("")), SpringCurve(-1, -1)}) {
        EXPECT_TRUE(std::isfinite(spring.settlingDuration()));
        EXPECT_LE(spring.settlingDuration(), 10);
        EXPECT_TRUE(std::isfinite(spring.value(0.05)));
    }
}

TEST(AnimationCurvesTest, EachCurveBecomesADurationAndAnEasing)
{
    AnimationCurves curves;
    const QVariantMap none = curves.of(NotchAnimation());
    EXPECT_EQ(none.value("duration").toInt(), 0);
    const QVariantMap fade = curves.of(NotchAnimation::easeOut(0.16));
    EXPECT_EQ(fade.value("duration").toInt(), 160);
    // An ease-out is ahead of linear progress at half time, hence about 0.685 and not 0.5.
    EXPECT_NEAR(fade.value("easing").value<QEasingCurve>().valueForProgress(0.5), 0.685, 0.01);
    const QVariantMap spring = curves.of(NotchAnimation::spring(0.3, 0.55, 0));
    EXPECT_EQ(spring.value("duration").toInt(),
        static_cast<int>(std::round(SpringCurve(0.3, 0.55).settlingDuration() * 1000)));
    EXPECT_GT(spring.value("easing").value<QEasingCurve>().valueForProgress(0.3), 1.0); // the overshoot
}

} // namespace
} // namespace larkspire
