/*
 * Checks how a file drag towards the notch is recognised from pointer events and the drag
 * pasteboard. A left press starts the watch, a changed pasteboard count marks a real drag, its
 * offer is read once, and reaching the zone reports once. After the release the end is reported
 * with a delay, run here on a manual clock. The fixture starts the monitor in its constructor, so
 * a test calls start() only to restart it.
 */
#include "App/NotchDragReachMonitor.h"
#include "Foundation/ManualScheduler.h"
#include "ScriptedPointerEventSource.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A drag pasteboard whose drags the test starts.
class FakeDragPasteboard final : public DragPasteboard {
public:
    qint64 changeCount() override
    {
        ++changeCountReads;
        return count;
    }
    Offer currentOffer() override
    {
        ++offerReads;
        return offer;
    }
    // Raises the count along with the new offer, since the count is what tells the monitor that a
    // drag has taken the pasteboard.
    void beginDrag(Offer offered)
    {
        ++count;
        offer = offered;
    }

    // Not zero, so content left from before the press must be told apart by a change in the count
    // and not by its mere presence.
    qint64 count = 7;
    Offer offer;
    int changeCountReads = 0;
    int offerReads = 0;
};

constexpr DragPasteboard::Offer fileDrag {.hasFileURLs = true, .isFileTrayLocalDrag = false};
// A 1920-wide screen with the notch's rectangle at its top centre.
const QRectF fullHdScreen(0, 0, 1920, 1080);
// Spans x 865 to 1055 and y 3 to 41; the zone cases below are worked from these edges.
const QRectF notch(865, 3, 190, 38);
const QPointF inZone(960, 30);

class NotchDragReachMonitorTest : public ::testing::Test {
protected:
    NotchDragReachMonitorTest()
    {
        auto ownedPointer = std::make_unique<testing::ScriptedPointerEventSource>();
        auto ownedPasteboard = std::make_unique<FakeDragPasteboard>();
        // Both raw pointers are taken before the fakes move into the monitor, and dangle once the
        // monitor is destroyed.
        pointer = ownedPointer.get();
        pasteboard = ownedPasteboard.get();
        monitor = std::make_unique<NotchDragReachMonitor>(NotchDragReachMonitor::Dependencies {
            .pointer = std::move(ownedPointer),
            .pasteboard = std::move(ownedPasteboard),
            .pointerLocation = [this] { return std::optional(location); },
            .screenFrames = [] { return QList<QRectF> {fullHdScreen}; },
            .scheduler = clock,
        });
        start();
    }

    // Calling this again replaces the callbacks and drops the drag in progress. The rectangle is
    // asked for through the fixture, so a test can change it during a drag.
    void start()
    {
        monitor->start({
            .notchRect = [this] { return rect; },
            .onReach = [this] { ++reaches; },
            .onDragEnded = [this] { ++ends; },
        });
    }

    void dragTo(QPointF point)
    {
        // Set before the move is sent, because the monitor asks for the location when the event
        // arrives.
        location = point;
        pointer->move();
    }

    // Declared before the monitor and so destroyed after it; time passes only when a test advances
    // it.
    ManualScheduler clock;
    testing::ScriptedPointerEventSource* pointer = nullptr;
    FakeDragPasteboard* pasteboard = nullptr;
    std::unique_ptr<NotchDragReachMonitor> monitor;
    QPointF location;
    std::optional<QRectF> rect = notch;
    int reaches = 0;
    int ends = 0;
};

TEST_F(NotchDragReachMonitorTest, AFileDragIntoTheZoneReportsOnceAndEndsAfterTheRelease)
{
    using Kind = GlobalPointerEventSource::Kind;
    // Motion is watched only while the left button is held, so ordinary pointer movement costs
    // nothing.
    EXPECT_FALSE(pointer->kinds().testFlag(Kind::motion));
    pointer->press(PointerButton::left);
    EXPECT_TRUE(pointer->kinds().testFlag(Kind::motion));
    pasteboard->beginDrag(fileDrag);
    dragTo(QPointF(200, 500));
    dragTo(inZone);
    // A second move inside the zone, at x 965, must neither report again nor read the offer again.
    dragTo(inZone + QPointF(5, 0));
    EXPECT_EQ(reaches, 1);
    EXPECT_EQ(pasteboard->offerReads, 1);

    pointer->release(PointerButton::left);
    EXPECT_FALSE(pointer->kinds().testFlag(Kind::motion));
    // The two steps stop 0.01 before the delay and then 0.01 after it, which pins the end to the
    // delay itself.
    clock.advance(NotchDragReachMonitor::dragEndDelay - 0.01);
    EXPECT_EQ(ends, 0);
    clock.advance(0.02);
    EXPECT_EQ(ends, 1);
}

TEST_F(NotchDragReachMonitorTest, TheDragIsSettledOnceAndOnlyAfterNewDragContentAppears)
{
    pointer->press(PointerButton::left);
    // Pressed and moved, but no drag has taken the pasteboard yet: nothing is read or settled.
    dragTo(inZone);
    EXPECT_EQ(pasteboard->offerReads, 0);
    pasteboard->beginDrag({.hasFileURLs = false});
    dragTo(inZone);
    // Settled as not a file drag: it stays that way even if the offer were read again.
    pasteboard->offer = fileDrag;
    dragTo(inZone + QPointF(1, 1));
    EXPECT_EQ(reaches, 0);
    EXPECT_EQ(pasteboard->offerReads, 1);
    pointer->release(PointerButton::left);
    clock.advance(1);
    // A drag that never reached the notch reports no end either.
    EXPECT_EQ(ends, 0);
}

TEST_F(NotchDragReachMonitorTest, DragsFromTheProgramsOwnFileTrayNeverReach)
{
    pointer->press(PointerButton::left);
    pasteboard->beginDrag({.hasFileURLs = true, .isFileTrayLocalDrag = true});
    dragTo(inZone);
    EXPECT_EQ(reaches, 0);
}

TEST_F(NotchDragReachMonitorTest, NothingWhileTheNotchRefusesDrops)
{
    rect = std::nullopt; // locked, drag and drop off, or expanded
    pointer->press(PointerButton::left);
    pasteboard->beginDrag(fileDrag);
    dragTo(inZone);
    EXPECT_EQ(reaches, 0);
    // While there is no rectangle the offer is not read, so the drag stays unsettled and can still
    // reach once the rectangle returns.
    EXPECT_EQ(pasteboard->offerReads, 0);
    rect = notch;
    dragTo(inZone);
    EXPECT_EQ(reaches, 1);
}

TEST_F(NotchDragReachMonitorTest, MotionWithoutTheLeftButtonIsNoDrag)
{
    pasteboard->beginDrag(fileDrag);
    dragTo(inZone);
    pointer->press(PointerButton::right);
    dragTo(inZone);
    EXPECT_EQ(reaches, 0);
    // Without a left press not even the count is read, so the pasteboard is left alone during
    // other motion.
    EXPECT_EQ(pasteboard->changeCountReads, 0);
}

TEST_F(NotchDragReachMonitorTest, ARestartForgetsTheDragInProgress)
{
    pointer->press(PointerButton::left);
    pasteboard->beginDrag(fileDrag);
    dragTo(inZone);
    ASSERT_EQ(reaches, 1);
    // The button is still held here, but the restarted monitor waits for a new press.
    start();
    // The release of the forgotten drag reports no end, and further motion is no drag.
    pointer->release(PointerButton::left);
    dragTo(inZone);
    clock.advance(1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(reaches, 1);
}

TEST_F(NotchDragReachMonitorTest, AGoneMonitorReportsNoEnd)
{
    pointer->press(PointerButton::left);
    pasteboard->beginDrag(fileDrag);
    dragTo(inZone);
    pointer->release(PointerButton::left);
    // Destroyed between the release and the delayed end; the clock lives on, so the pending
    // callback must not fire into the dead monitor.
    monitor.reset();
    clock.advance(1);
    EXPECT_EQ(ends, 0);
}

struct ZoneCase {
    QPointF point;
    bool reaches;
};

class NotchDragReachZoneTest : public NotchDragReachMonitorTest, public ::testing::WithParamInterface<ZoneCase> { };

TEST_P(NotchDragReachZoneTest, ReachesOnlyInTheWidenedZoneBelowTheNotch)
{
    pointer->press(PointerButton::left);
    pasteboard->beginDrag(fileDrag);
    dragTo(GetParam().point);
    // The fixture counts reports, so a point in the zone must give exactly one and a point outside
    // it none.
    EXPECT_EQ(reaches, GetParam().reaches ? 1 : 0) << GetParam().point.x() << "," << GetParam().point.y();
}

// The zone adds 40 at each side and 44 below but nothing above: x 825 to 1095 and y 3 to 85, edges
// included. So y 85 reaches, while 86 and 1 do not.
INSTANTIATE_TEST_SUITE_P(Cases, NotchDragReachZoneTest,
    ::testing::Values(ZoneCase {{960, 20}, true}, // over the notch
        ZoneCase {{865 - 40, 20}, true}, // the left margin's edge
        ZoneCase {{865 - 41, 20}, false}, // beyond it
        ZoneCase {{1055 + 40, 20}, true}, // the right margin's edge
        ZoneCase {{1055 + 41, 20}, false}, ZoneCase {{960, 41 + 44}, true}, // the bottom margin's edge
        ZoneCase {{960, 41 + 45}, false}, ZoneCase {{960, 1}, false})); // above the notch's top

struct NearTopCase {
    QPointF point;
    bool near;
};

class NearTopOfScreenTest : public ::testing::TestWithParam<NearTopCase> { };

// The band is measured from the top of the screen that holds the point, not from the top of the
// whole desktop.
TEST_P(NearTopOfScreenTest, CountsTheTop240PointsOfAnyScreen)
{
    // Two screens side by side, the second one lower.
    const QList<QRectF> screens {QRectF(0, 0, 1920, 1080), QRectF(1920, 200, 1280, 800)};
    EXPECT_EQ(NotchDragReachMonitor::isNearTopOfScreen(GetParam().point, screens), GetParam().near)
        << GetParam().point.x() << "," << GetParam().point.y();
}

// The second screen begins at y 200, so its band runs from 200 to 440 inclusive. The point at x -5
// lies on neither screen, so its small y does not help it.
INSTANTIATE_TEST_SUITE_P(Cases, NearTopOfScreenTest,
    ::testing::Values(NearTopCase {{100, 0}, true}, NearTopCase {{100, 240}, true}, NearTopCase {{100, 240.5}, false},
        NearTopCase {{2000, 100}, false}, // above the second screen
        NearTopCase {{2000, 440}, true}, NearTopCase {{2000, 440.5}, false}, NearTopCase {{-5, 10}, false}));

} // namespace
} // namespace larkspire
