/*
 * Checks the geometry of the notch and pill outlines: the painted path, the region that takes
 * clicks, the mask that keeps content inside, and the SVG text made from a path. Expected values
 * are worked out from the radii and rectangles, partly by comparing exact path elements and partly
 * by probing points just inside and outside a curve. The later tests build on the earlier ones, as
 * they compare masks and SVG output with paths from the shapes themselves.
 */
#include "Shared/Shapes/NotchShape.h"
#include "Shared/Shapes/DynamicIslandShape.h"
#include "Shared/Shapes/NotchOutline.h"
#include "Shared/Shapes/ShapePaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// This includes the control points of curves: a cubic takes three elements, two controls and then
// its end point.
std::vector<QPointF> pointsOf(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    }
    return points;
}

TEST(NotchShapeTest, OutlinePassesTheFlaresSidesAndBottom)
{
    const QPainterPath path = NotchShape {10, 8}.path(QRectF(0, 0, 200, 40));
    // Quadratic curves are stored as cubics; their end points are the outline's points.
    const std::vector<QPointF> onCurve
        = {{0, 0}, {10, 10}, {10, 32}, {18, 40}, {182, 40}, {190, 32}, {190, 10}, {200, 0}};
    std::vector<QPointF> ends;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        // A curve's first control has its own type, but the second control and the end point are
        // both data elements. Only the end point is not followed by another data element, so this
        // check tells them apart.
        const bool nextIsData
            = i + 1 < path.elementCount() && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement;
        if (element.type != QPainterPath::CurveToElement && !nextIsData) {
            ends.emplace_back(element.x, element.y);
        }
    }
    EXPECT_EQ(ends, onCurve);
    // Open at the top: the last point is the top-right corner, not the start.
    EXPECT_EQ(path.currentPosition(), QPointF(200, 0));
}

TEST(NotchShapeTest, ControlPointsOfTheQuadraticCornersLieOnTheirCorners)
{
    // The quadratic control point c between p0 and p1 becomes cubic controls
    // p0 + 2/3 (c - p0) and p1 + 2/3 (c - p1).
    const auto points = pointsOf(NotchShape {10, 8}.path(QRectF(0, 0, 200, 40)));
    // One move, three lines and four curves of three elements each make 1 + 3 + 12 = 16. The
    // curves therefore start at indices 1, 5, 9 and 13.
    ASSERT_EQ(points.size(), 16U);
    auto control = [](QPointF from, QPointF c) { return from + (c - from) * 2.0 / 3.0; };
    EXPECT_EQ(points[1], control({0, 0}, {10, 0}));
    EXPECT_EQ(points[5], control({10, 32}, {10, 40}));
    EXPECT_EQ(points[9], control({182, 40}, {190, 40}));
    EXPECT_EQ(points[13], control({190, 10}, {190, 0}));
}

TEST(NotchShapeTest, ZeroRadiiFillTheWholeRectangle)
{
    QPainterPath path = NotchShape {0, 0}.path(QRectF(0, 0, 100, 30));
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 30));
    EXPECT_TRUE(path.contains(QPointF(1, 1)));
    EXPECT_TRUE(path.contains(QPointF(99, 29)));
}

TEST(NotchShapeTest, OversizedRadiiAreUsedAsGiven)
{
    const auto points = pointsOf(NotchShape {60, 50}.path(QRectF(0, 0, 100, 40)));
    EXPECT_EQ(points[3], QPointF(60, 60)); // the flare ends below the rectangle: no clamping
}

TEST(NotchShapeTest, AnimatableDataIsBothRadii)
{
    NotchShape shape {6, 14};
    EXPECT_EQ(shape.animatableData(), (std::pair<qreal, qreal>(6, 14)));
    shape.setAnimatableData({10, 20});
    EXPECT_EQ(shape, (NotchShape {10, 20}));
}

TEST(DynamicIslandShapeTest, HalfTheHeightIsACapsule)
{
    const QPainterPath pill = DynamicIslandShape {18}.path(QRectF(0, 0, 190, 36));
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, 190, 36), 18, 18);
    // For radius 18 the arc crosses the diagonal at 18 - 18 / √2, about 5.27, so (5.3, 5.3) is
    // barely inside while (2, 2) is outside.
    for (const QPointF probe :
        {QPointF(2, 2), QPointF(18, 0.5), QPointF(5.3, 5.3), QPointF(95, 18), QPointF(189, 35)}) {
        EXPECT_EQ(pill.contains(probe), capsule.contains(probe)) << probe.x() << "," << probe.y();
    }
    EXPECT_EQ(pill.boundingRect(), QRectF(0, 0, 190, 36));
}

TEST(DynamicIslandShapeTest, ContinuousCornersAreFullerThanCircularOnesNearTheEdgeAndTighterAtTheDiagonal)
{
    const QRectF rect(0, 0, 200, 100);
    const QPainterPath continuous = DynamicIslandShape {10}.path(rect);
    QPainterPath circular;
    circular.addRoundedRect(rect, 10, 10);
    // At the 45-degree point both pass the same circle point...
    EXPECT_TRUE(continuous.contains(QPointF(3.2, 3.2)));
    // A circle of radius 10 crosses the diagonal at about 2.93, between the two probes at 2.6 and
    // 3.2.
    EXPECT_FALSE(continuous.contains(QPointF(2.6, 2.6)));
    // ...but the continuous corner starts bending further along the edge.
    EXPECT_TRUE(circular.contains(QPointF(9, 0.1)));
    // The point is about 9.95 from the circular corner's centre at (10, 10), so the circle of
    // radius 10 still holds it.
    EXPECT_FALSE(continuous.contains(QPointF(9, 0.1)));
    EXPECT_EQ(continuous.boundingRect(), rect);
}

TEST(DynamicIslandShapeTest, DegenerateInputsGiveAPlainRectangle)
{
    EXPECT_EQ(DynamicIslandShape {-4}.path(QRectF(0, 0, 50, 20)).boundingRect(), QRectF(0, 0, 50, 20));
    EXPECT_TRUE(DynamicIslandShape {std::nan("")}.path(QRectF(0, 0, 50, 20)).contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(DynamicIslandShape {10}.path(QRectF(0, 0, 0, 0)).boundingRect().isEmpty());
}

TEST(NotchOutlineTest, RegionTakesClicksInsideTheOutlineOnly)
{
    const QRectF body(100, 1, 200, 40);
    // The flares take 10 points on each side, so the notch's straight sides run at x = 110 and x =
    // 290.
    const QRegion notch = NotchOutline {false, 10, 8, 0}.region(body);
    EXPECT_TRUE(notch.contains(QPoint(200, 20)));
    EXPECT_FALSE(notch.contains(QPoint(103, 30))); // beside the body, under the flare
    EXPECT_FALSE(notch.contains(QPoint(200, 45)));

    const QRegion pill = NotchOutline {true, 0, 0, 20}.region(body);
    EXPECT_TRUE(pill.contains(QPoint(103, 20)));
    EXPECT_FALSE(pill.contains(QPoint(101, 2))); // the rounded corner lets it through
    EXPECT_TRUE((NotchOutline {true, 0, 0, 20}.region(QRectF()).isEmpty()));
}

TEST(NotchOutlineTest, RegionFollowsTheDevicePixelRatio)
{
    const QRegion region = NotchOutline {true, 0, 0, 0}.region(QRectF(0, 0, 10, 10), 2.0);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 20, 20));
}

TEST(NotchOutlineTest, BodySitsAtTheTopCentreAndScalesAroundIt)
{
    EXPECT_EQ(NotchOutline::bodyRect({1000, 300}, {200, 38}, true), QRectF(400, 3, 200, 38));
    EXPECT_EQ(NotchOutline::bodyRect({1000, 300}, {200, 38}, false), QRectF(400, 1, 200, 38));
    // The width grows by 20 and is split evenly, moving x from 400 to 390, while the top stays at
    // 3 and the extra height goes downwards.
    EXPECT_EQ(NotchOutline::bodyRect({1000, 300}, {200, 40}, true, 1.1), QRectF(390, 3, 220, 44));
    // A negative width becomes 0 at the centre, and a scale of 0 is not applied: the height stays
    // 40.
    EXPECT_EQ(NotchOutline::bodyRect({1000, 300}, {-5, 40}, true, 0), QRectF(500, 3, 0, 40));
}

TEST(NotchOutlineTest, ContentMaskOfThePillLiesThreePointsInsideWithSmallerCorners)
{
    const NotchOutline pill {.isDynamicIsland = true, .dynamicIslandCornerRadius = 19};
    const QPainterPath mask = pill.contentMaskPath(QRectF(0, 0, 190, 38));
    // Three points come off each side: 190 - 6 = 184 and 38 - 6 = 32. The radius shrinks by two,
    // from 19 to 17.
    EXPECT_EQ(mask.boundingRect(), QRectF(3, 3, 184, 32));
    EXPECT_EQ(mask, (DynamicIslandShape {17}.path(QRectF(3, 3, 184, 32))));
    // The body's corner and the pill's curve beside it stay free of content.
    EXPECT_FALSE(mask.contains(QPointF(4, 4)));
    EXPECT_TRUE(pill.path(QRectF(0, 0, 190, 38)).contains(QPointF(95, 36)));
    EXPECT_FALSE(mask.contains(QPointF(95, 36)));
}

TEST(NotchOutlineTest, ContentMaskOfTheNotchLiesInsideItsSidesAndAboveItsBottom)
{
    const NotchOutline notch {.topCornerRadius = 6, .bottomCornerRadius = 14};
    const QPainterPath mask = notch.contentMaskPath(QRectF(0, 0, 200, 40));
    // The sides move in by 5 and the bottom up by 3, but the top stays at 0 so content can reach
    // the screen edge. Both radii shrink by two.
    EXPECT_EQ(mask, (NotchShape {4, 12}.path(QRectF(5, 0, 190, 37))));
    EXPECT_TRUE(mask.contains(QPointF(100, 1)));
    EXPECT_FALSE(mask.contains(QPointF(100, 38)));
    EXPECT_FALSE(mask.contains(QPointF(10, 36))); // inside the painted bottom-left curve, outside the mask's
}

TEST(NotchOutlineTest, ContentMaskRadiiStopAtZeroAndATooSmallBodyMasksEverything)
{
    // A top radius of 1 less two would be negative, so it stops at 0.
    EXPECT_EQ((NotchOutline {false, 1, 0, 0}.contentMaskPath(QRectF(0, 0, 100, 30))),
        (NotchShape {0, 0}.path(QRectF(5, 0, 90, 27))));
    // The insets use up the whole width here, 6 - 6 = 0, and below they exceed the height, 2 - 3 =
    // -1; both give an empty path.
    EXPECT_TRUE((NotchOutline {true, 0, 0, 19}.contentMaskPath(QRectF(0, 0, 6, 38)).isEmpty()));
    EXPECT_TRUE((NotchOutline {false, 6, 14, 0}.contentMaskPath(QRectF(0, 0, 100, 2)).isEmpty()));
}

TEST(ShapePathsTest, SvgDataReproducesThePath)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.cubicTo(12, 0, 14, 2, 14, 4);
    EXPECT_EQ(ShapePaths::toSvg(path), "M 0.000 0.000 L 10.000 0.000 C 12.000 0.000 14.000 2.000 14.000 4.000");
    ShapePaths paths;
    // The first control point is two thirds of the way to the corner at x = 10, hence 6.667.
    EXPECT_TRUE(paths.notch(200, 40, 10, 8).startsWith("M 0.000 0.000 C 6.667 0.000"));
    // SVG path data has no notation for NaN, so a bad width must not reach the text.
    EXPECT_FALSE(paths.pill(std::nan(""), -1, 5).contains("nan"));
    EXPECT_EQ(paths.contentMask(true, 190, 38, 0, 0, 19),
        ShapePaths::toSvg(NotchOutline {true, 0, 0, 19}.contentMaskPath(QRectF(0, 0, 190, 38))));
    // value() returns an empty path if the variant holds an unrelated type, so this also checks
    // what is stored in it.
    EXPECT_EQ(paths.pillShape(190, 38, 19).value<QPainterPath>(), DynamicIslandShape {19}.path(QRectF(0, 0, 190, 38)));
}

} // namespace
} // namespace larkspire
