/*
 * Checks the arithmetic behind the floating player: where it rests and snaps, how scrolling
 * changes its form, and how its origin is written as text. Placement works in a space whose origin
 * is the primary screen's bottom-left corner with y growing upwards, while the desktop counts y
 * downwards. The placement tests therefore turn desktop rects into placement space, call the
 * placement functions there and turn results back with onDesktop, so that expected values read as
 * they would on screen. The stepper tests feed hand-made scroll samples to a stepper that keeps
 * state between calls, so the order of their steps matters.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerPlacement.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreenSpace.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScrollStepper.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerStoredOrigin.h"

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

using Alignment = FloatingPlayerAlignment;
using Placement = FloatingPlayerPlacement;

// A 1920 x 1080 primary screen whose top 30 points a panel takes, as the desktop reports it.
const QRectF desktopFrame(0, 0, 1920, 1080);
const QRectF desktopVisible(0, 30, 1920, 1050);
const FloatingPlayerScreenSpace space(desktopFrame);
const FloatingPlayerScreen screen {space.toPlacement(desktopFrame), space.toPlacement(desktopVisible)};
const QSizeF card = FloatingPlayerForms::contentSize(FloatingPlayerForm::card);

// The player where the desktop shows it, for a content rect in placement space.
QRectF onDesktop(const QRectF& content)
{
    return space.toDesktop(content);
}

TEST(FloatingPlayerScreenSpace, flipsAtTheBottomOfThePrimaryScreen)
{
    EXPECT_EQ(screen.frame, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(screen.visibleFrame, QRectF(0, 0, 1920, 1050));
    // A primary screen right of and below another: its bottom-left corner is the origin.
    const FloatingPlayerScreenSpace shifted(QRectF(1280, 200, 1920, 1080));
    // The screen's bottom edge is at 200 + 1080 = 1280 on the desktop, which becomes y 0. The
    // other screen spans 0 to 1024, so its lower edge lands at 1280 - 1024 = 256 and its left edge
    // at 0 - 1280 = -1280.
    EXPECT_EQ(shifted.toPlacement(QPointF(1280, 1280)), QPointF(0, 0));
    EXPECT_EQ(shifted.toPlacement(QRectF(0, 0, 1280, 1024)), QRectF(-1280, 256, 1280, 1024));
    const QRectF rect(10, 20, 30, 40);
    EXPECT_EQ(shifted.toDesktop(shifted.toPlacement(rect)), rect);
    EXPECT_EQ(shifted.toDesktop(shifted.toPlacement(QPointF(5, 7))), QPointF(5, 7));
}

TEST(FloatingPlayerPlacement, startsSixteenPointsInFromTheBottomRightOfTheVisibleArea)
{
    const QRectF content = Placement::defaultContentRect(screen.visibleFrame, card);
    const QRectF panel = Placement::panelFrame(content, Alignment::bottomTrailing);
    // QRectF calls the smaller y its top, which in placement space is the lower edge on screen.
    // The card is 324 wide and starts at 1920 - 16 - 324 = 1580 and y 16; the panel reaches 28
    // further out on both axes, to 1552 and -12, and so hangs partly below the screen.
    EXPECT_EQ(panel.topLeft(), QPointF(1920 - 368, -12));
    EXPECT_EQ(panel.size(), QSizeF(380, 484));
    EXPECT_EQ(Placement::contentRect(panel, Alignment::bottomTrailing, card), content);
    // On the desktop: the player's bottom-right corner 16 points from the screen's.
    EXPECT_EQ(onDesktop(content), QRectF(1920 - 16 - 324, 1080 - 16 - 88, 324, 88));
}

TEST(FloatingPlayerPlacement, thePanelKeepsThePlayer28PointsInAtItsCorner)
{
    const QRectF content(500, 300, 76, 76);
    for (const Alignment alignment :
        {Alignment::topLeading, Alignment::topTrailing, Alignment::bottomLeading, Alignment::bottomTrailing}) {
        const QRectF panel = Placement::panelFrame(content, alignment);
        EXPECT_EQ(Placement::contentRect(panel, alignment, content.size()), content);
        const QRectF desktopPanel = space.toDesktop(panel);
        const QRectF desktopPlayer = onDesktop(content);
        // The margin is measured on the desktop, where top is the smaller y, and only on the two
        // sides that meet at the aligned corner; the opposite sides depend on the panel's size.
        const bool top = FloatingPlayerAlignmentType::isTop(alignment);
        const bool leading = FloatingPlayerAlignmentType::isLeading(alignment);
        EXPECT_DOUBLE_EQ(
            top ? desktopPlayer.top() - desktopPanel.top() : desktopPanel.bottom() - desktopPlayer.bottom(), 28);
        EXPECT_DOUBLE_EQ(
            leading ? desktopPlayer.left() - desktopPanel.left() : desktopPanel.right() - desktopPlayer.right(), 28);
    }
}

struct SnapCase {
    const char* name;
    QRectF desktopPlayer;
    QRectF expected;
    Alignment alignment;
};

TEST(FloatingPlayerPlacement, snapsToNearEdgesAndPicksTheCornerByQuadrant)
{
    // The inset area on the desktop: x 16...1904, y 46...1064.
    for (const SnapCase& entry : {
             // Edges closer than 56 points to the inset area are pulled onto it: x 36 is 20 past
             // the line at 16 and moves there, while exactly 56 past it stays at 72. A player
             // beyond the area is brought back in, as 1800 becomes 1904 - 324 = 1580. The corner
             // follows from the player's centre: in the middle case that is (962, 544), right of
             // 960 and above the visible area's centre at 30 + 525 = 555, hence topTrailing.
             SnapCase {"near the bottom-left corner", {36, 1080 - 36 - 88, 324, 88}, {16, 1064 - 88, 324, 88},
                 Alignment::bottomLeading},
             SnapCase {"in the middle", {800, 500, 324, 88}, {800, 500, 324, 88}, Alignment::topTrailing},
             SnapCase {"top-left quadrant", {300, 200, 324, 88}, {300, 200, 324, 88}, Alignment::topLeading},
             SnapCase {"56 from the left", {16 + 56, 500, 324, 88}, {72, 500, 324, 88}, Alignment::topLeading},
             SnapCase {"55.9 from the left", {16 + 55.9, 500, 324, 88}, {16, 500, 324, 88}, Alignment::topLeading},
             SnapCase {"under the top panel", {1500, 10, 324, 88}, {1500, 46, 324, 88}, Alignment::topTrailing},
             SnapCase {"off the right edge", {1800, 600, 324, 88}, {1580, 600, 324, 88}, Alignment::bottomTrailing},
         }) {
        SCOPED_TRACE(entry.name);
        const QRectF snapped = Placement::snapped(space.toPlacement(entry.desktopPlayer), screen.visibleFrame);
        EXPECT_EQ(onDesktop(snapped), entry.expected);
        EXPECT_EQ(Placement::alignment(snapped, screen.visibleFrame), entry.alignment);
    }
}

TEST(FloatingPlayerPlacement, findsTheScreenByCentreThenByOverlap)
{
    const QRectF rightDesktop(1920, 0, 1280, 1024);
    const QList<FloatingPlayerScreen> screens {
        screen, {space.toPlacement(rightDesktop), space.toPlacement(rightDesktop)}};
    // Across both screens, the centre decides.
    EXPECT_EQ(Placement::screenContaining(space.toPlacement(QRectF(1800, 500, 324, 88)), screens), 1);
    EXPECT_EQ(Placement::screenContaining(space.toPlacement(QRectF(1700, 500, 324, 88)), screens), 0);
    // A centre on no screen: the larger overlap; none at all: the first.
    EXPECT_EQ(Placement::screenContaining(space.toPlacement(QRectF(3100, 1000, 324, 88)), screens), 1);
    // The rect before this has its centre at (3262, 1044), outside both screens, but still covers
    // 100 by 24 points of the right one.
    EXPECT_EQ(Placement::screenContaining(space.toPlacement(QRectF(1e5, -1e5, 324, 88)), screens), 0);
    EXPECT_EQ(Placement::screenContaining(QRectF(0, 0, 1, 1), {}), std::nullopt);
}

TEST(FloatingPlayerPlacement, aStoredPlaceOffEveryScreenEndsInTheNearestCorner)
{
    const QRectF stored(QPointF(1e5, 1e5), card);
    ASSERT_EQ(Placement::screenContaining(stored, {screen}), 0);
    const QRectF snapped = Placement::snapped(stored, screen.visibleFrame);
    // A huge y in placement space means far up, so the clamp ends at the top of the inset area,
    // which is y 46 on the desktop.
    EXPECT_EQ(onDesktop(snapped), QRectF(1904 - 324, 46, 324, 88));
    EXPECT_EQ(Placement::alignment(snapped, screen.visibleFrame), Alignment::topTrailing);
}

TEST(FloatingPlayerPlacement, aDropNearerThan150PointsToTheNotchTucks)
{
    // The player's top centre straight below the screen's top centre.
    const auto playerAt = [](double distance) { return space.toPlacement(QRectF(960 - 162, distance, 324, 88)); };
    // The limit itself no longer counts: 149 points away tucks, 150 does not.
    EXPECT_TRUE(Placement::isOverNotch(playerAt(149), screen.frame));
    EXPECT_FALSE(Placement::isOverNotch(playerAt(150), screen.frame));
}

TEST(FloatingPlayerStoredOrigin, readsBackWhatItWritesAndRefusesTheRest)
{
    EXPECT_EQ(
        FloatingPlayerStoredOrigin::parse(FloatingPlayerStoredOrigin::text(QPointF(12.5, -40))), QPointF(12.5, -40));
    EXPECT_EQ(FloatingPlayerStoredOrigin::parse(QStringLiteral("{1580, 16}")), QPointF(1580, 16));
    // Each of these must give no origin rather than a partial or non-finite one: 1e309 has the
    // right form but is too large for a double, and a point with nan or inf would spoil the
    // geometry built on it.
    for (const char* bad : {"", "garbage", "{1, 2", "{1, 2, 3}", "{nan, 4}", "{1e309, 4}", "{inf, 1}", "{x, 1}"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FloatingPlayerStoredOrigin::parse(QString::fromLatin1(bad)), std::nullopt);
    }
}

ScrollSample precise(double deltaY, ScrollPhase phase = ScrollPhase::changed, double timestamp = 0)
{
    return {.deltaY = deltaY, .phase = phase, .hasPreciseDeltas = true, .timestamp = timestamp};
}

ScrollSample wheel(double notches)
{
    return {.deltaY = notches};
}

TEST(FloatingPlayerScrollStepper, stepsOncePerTrackpadGesture)
{
    FloatingPlayerScrollStepper stepper;
    EXPECT_EQ(stepper.step(precise(10, ScrollPhase::began), FloatingPlayerForm::card), std::nullopt);
    // The deltas of a gesture add up: 10 is too little, 10 + 20 = 30 steps up. After that the
    // gesture is spent, so even -90 changes nothing until a new one begins.
    EXPECT_EQ(stepper.step(precise(20), FloatingPlayerForm::card), FloatingPlayerForm::stage);
    EXPECT_EQ(stepper.step(precise(-90), FloatingPlayerForm::stage), std::nullopt);
    EXPECT_EQ(stepper.step(precise(0, ScrollPhase::ended), FloatingPlayerForm::stage), std::nullopt);
    // The next gesture starts from nothing; at the top nothing changes, nor wraps.
    EXPECT_EQ(stepper.step(precise(30, ScrollPhase::began), FloatingPlayerForm::stage), std::nullopt);
    EXPECT_EQ(stepper.step(precise(-30, ScrollPhase::changed), FloatingPlayerForm::stage), std::nullopt);

    FloatingPlayerScrollStepper small;
    // -23.9 stays just short, and -23.9 - 0.2 = -24.1 steps down, which puts the threshold between
    // the two.
    EXPECT_EQ(small.step(precise(-23.9, ScrollPhase::began), FloatingPlayerForm::card), std::nullopt);
    EXPECT_EQ(small.step(precise(-0.2), FloatingPlayerForm::card), FloatingPlayerForm::disc);
}

TEST(FloatingPlayerScrollStepper, aPauseBeginsTheNextGestureWhereEventsHaveNoPhases)
{
    FloatingPlayerScrollStepper stepper;
    EXPECT_EQ(stepper.step(precise(30, ScrollPhase::none, 1.0), FloatingPlayerForm::disc), FloatingPlayerForm::card);
    EXPECT_EQ(stepper.step(precise(30, ScrollPhase::none, 1.2), FloatingPlayerForm::card), std::nullopt);
    // The pause is counted from the previous event, not from the start of the gesture: 1.45 is
    // only 0.25 after 1.2, although the gesture began 0.45 earlier. The gap of 0.35 before 1.8 is
    // enough for a new one.
    EXPECT_EQ(stepper.step(precise(30, ScrollPhase::none, 1.45), FloatingPlayerForm::card), std::nullopt);
    EXPECT_EQ(stepper.step(precise(30, ScrollPhase::none, 1.8), FloatingPlayerForm::card), FloatingPlayerForm::stage);
}

TEST(FloatingPlayerScrollStepper, stepsOncePerWheelNotchAndHonoursInvertedDirection)
{
    FloatingPlayerScrollStepper stepper;
    EXPECT_EQ(stepper.step(wheel(1), FloatingPlayerForm::disc), FloatingPlayerForm::card);
    EXPECT_EQ(stepper.step(wheel(1), FloatingPlayerForm::card), FloatingPlayerForm::stage);
    EXPECT_EQ(stepper.step(wheel(1), FloatingPlayerForm::stage), std::nullopt);
    EXPECT_EQ(stepper.step(wheel(0.5), FloatingPlayerForm::stage), std::nullopt);
    ScrollSample inverted = wheel(-0.5);
    inverted.isDirectionInverted = true;
    EXPECT_EQ(stepper.step(inverted, FloatingPlayerForm::card), FloatingPlayerForm::stage);
    EXPECT_EQ(stepper.step(wheel(-1), FloatingPlayerForm::disc), std::nullopt);
}

TEST(FloatingPlayerForms, cycleByTapAndStepBySize)
{
    EXPECT_EQ(FloatingPlayerForms::next(FloatingPlayerForm::stage), FloatingPlayerForm::disc);
    EXPECT_EQ(FloatingPlayerForms::next(FloatingPlayerForm::disc), FloatingPlayerForm::card);
    EXPECT_EQ(fromRawValue<FloatingPlayerForm>(QStringLiteral("stage")), FloatingPlayerForm::stage);
    EXPECT_EQ(fromRawValue<FloatingPlayerForm>(QStringLiteral("Stage")), std::nullopt);
    EXPECT_EQ(FloatingPlayerForms::contentSize(FloatingPlayerForm::disc), QSizeF(76, 76));
}

} // namespace
} // namespace larkspire
