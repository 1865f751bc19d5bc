/*
 * Checks how a QWheelEvent is turned into a scroll sample: a table pairs event arguments with the
 * expected sample, and one test compares the two field by field.
 */
#include "Shared/Gestures/WheelEventSample.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Fields that an expected sample leaves out keep ScrollSample's defaults and are compared as well.
struct WheelCase {
    const char* name;
    QPoint pixelDelta;
    QPoint angleDelta;
    Qt::ScrollPhase phase;
    bool inverted;
    ScrollSample expected;
};

class WheelEventSampleTest : public ::testing::TestWithParam<WheelCase> { };

TEST_P(WheelEventSampleTest, MapsDeltasPhasesAndDirection)
{
    const WheelCase& param = GetParam();
    const QWheelEvent event(QPointF(5, 5), QPointF(5, 5), param.pixelDelta, param.angleDelta, Qt::NoButton,
        Qt::NoModifier, param.phase, param.inverted);
    const ScrollSample sample = WheelEventSample::from(event);
    EXPECT_DOUBLE_EQ(sample.deltaX, param.expected.deltaX);
    EXPECT_DOUBLE_EQ(sample.deltaY, param.expected.deltaY);
    EXPECT_EQ(sample.phase, param.expected.phase);
    EXPECT_EQ(sample.isMomentum, param.expected.isMomentum);
    EXPECT_EQ(sample.hasPreciseDeltas, param.expected.hasPreciseDeltas);
    EXPECT_EQ(sample.isDirectionInverted, param.expected.isDirectionInverted);
}

// Without pixel deltas the angle is divided by 120, so 120 gives 1 and -60 gives -0.5. With them
// the pixels are taken as they are and marked precise: {3, -7}, not the angle {24, -56}. Inversion
// is passed along as a flag and leaves the 12 unchanged. Momentum has a flag of its own and no
// phase.
INSTANTIATE_TEST_SUITE_P(Events, WheelEventSampleTest,
    ::testing::Values(WheelCase {"NotchAwayFromTheUser", {}, {0, 120}, Qt::NoScrollPhase, false,
                          {.deltaY = 1, .phase = ScrollPhase::none}},
        WheelCase {
            "HalfNotchSideways", {}, {-60, 0}, Qt::NoScrollPhase, false, {.deltaX = -0.5, .phase = ScrollPhase::none}},
        WheelCase {"TrackpadBegins", {3, -7}, {24, -56}, Qt::ScrollBegin, false,
            {.deltaX = 3, .deltaY = -7, .phase = ScrollPhase::began, .hasPreciseDeltas = true}},
        WheelCase {"TrackpadMovesNaturally", {0, 12}, {0, 96}, Qt::ScrollUpdate, true,
            {.deltaY = 12, .phase = ScrollPhase::changed, .hasPreciseDeltas = true, .isDirectionInverted = true}},
        WheelCase {"TrackpadEnds", {}, {}, Qt::ScrollEnd, false, {.phase = ScrollPhase::ended}},
        WheelCase {"Momentum", {0, 4}, {0, 32}, Qt::ScrollMomentum, false,
            {.deltaY = 4, .phase = ScrollPhase::none, .isMomentum = true, .hasPreciseDeltas = true}}),
    [](const ::testing::TestParamInfo<WheelCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace larkspire
