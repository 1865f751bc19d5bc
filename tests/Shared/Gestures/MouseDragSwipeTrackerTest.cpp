/*
 * Plays press, drag and release sequences into a tracker and checks what a recording listener
 * hears. Stretch feedback comes at once while dragging, but an action is judged only at release
 * and then queued on the manual scheduler, so it shows up once the clock has run. The table varies
 * distance, direction and permissions; the single tests cover a drag that is cancelled midway and
 * presses that never become one.
 */
#include "Shared/Gestures/MouseDragSwipeTracker.h"
#include "Foundation/ManualScheduler.h"
#include "tests/Shared/Gestures/RecordingSwipeListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// Offsets are screen-style: negative y is upward on screen.
struct DragCase {
    const char* name;
    bool canUp;
    bool canDown;
    bool pressInside;
    std::vector<QPointF> drags;
    QPointF release;
    // The number is the vertical travel divided by 60: 30 points give 0.5 and 120 give 2, so it
    // does not stop at 1.
    QString lastFeedback; // last report while dragging
    QStringList actions;
};

class MouseDragTableTest : public ::testing::TestWithParam<DragCase> { };

TEST_P(MouseDragTableTest, JudgesTheDragAtRelease)
{
    const DragCase& c = GetParam();
    ManualScheduler clock;
    RecordingSwipeListener listener;
    MouseDragSwipeTracker tracker(clock, listener);
    tracker.setPermissions(c.canUp, c.canDown);
    const QPointF start(500, 20);
    tracker.buttonPressed(start, true, c.pressInside);
    for (const QPointF& offset : c.drags) {
        tracker.buttonDragged(start + offset);
    }
    EXPECT_EQ(listener.last(), c.lastFeedback);
    tracker.buttonReleased(start + c.release);
    EXPECT_EQ(listener.last(), "reset"); // the stretch ends before the queued action runs
    // Cleared so that the comparison below holds only what the scheduler delivers.
    listener.events.clear();
    clock.runUntilIdle();
    EXPECT_EQ(listener.events, c.actions);
    EXPECT_FALSE(tracker.isTracking());
}

// 60 points are enough and 59 are not (59 / 60 = 0.9833). In the two-step drag the pointer comes
// back from 100 to 30, and the furthest point reached does not count.
const std::vector<DragCase> dragCases = {
    {"straightUp60Dismisses", true, true, true, {{0, -60}}, {0, -60}, "stretch dismiss 1", {"up"}},
    {"up59DoesNot", true, true, true, {{0, -59}}, {0, -59}, "stretch dismiss 0.9833", {}},
    {"diagonalShowsNoStretch", true, true, true, {{70, -80}}, {70, -80}, "reset", {}},
    {"feedbackFollowsTheCurrentTranslation", true, true, true, {{0, -100}, {0, -30}}, {0, -30}, "stretch dismiss 0.5",
        {}},
    {"downWithOnlyDismissDoesNothing", true, false, true, {{0, 90}}, {0, 90}, "reset", {}},
    {"downRestores", false, true, true, {{0, 90}}, {0, 90}, "stretch restore 1.5", {"down"}},
    {"pressOutsideNeverTracks", true, true, false, {{0, -90}}, {0, -90}, "reset", {}},
    {"holdingPast60ActsOnlyAtRelease", true, true, true, {{0, -120}}, {0, -120}, "stretch dismiss 2", {"up"}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, MouseDragTableTest, ::testing::ValuesIn(dragCases),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MouseDragSwipeTrackerTest, LosingBothPermissionsCancelsTheDrag)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    MouseDragSwipeTracker tracker(clock, listener);
    tracker.setPermissions(true, true);
    tracker.buttonPressed({0, 100}, true, true);
    tracker.buttonDragged({0, 50});
    tracker.setPermissions(false, false);
    EXPECT_EQ(listener.last(), "reset");
    // This release is 100 points above the press, far enough for an action had the drag not been
    // cancelled. The only stretch heard is the earlier 50 / 60 = 0.8333.
    tracker.buttonReleased({0, 0});
    clock.runUntilIdle();
    EXPECT_EQ(listener.withoutResets(), QStringList {"stretch dismiss 0.8333"});
}

TEST(MouseDragSwipeTrackerTest, WithoutADragForbiddingBothDirectionsReportsNothing)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    MouseDragSwipeTracker tracker(clock, listener);
    // Refreshed again and again while another gesture drives the stretch.
    for (int refresh = 0; refresh < 3; ++refresh) {
        tracker.setPermissions(false, false);
    }
    EXPECT_EQ(listener.events, QStringList {});
}

TEST(MouseDragSwipeTrackerTest, NoWindowNeverStartsADrag)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    MouseDragSwipeTracker tracker(clock, listener);
    tracker.setPermissions(true, true);
    // Inside the area and with both directions allowed, so the missing window alone must prevent
    // the drag.
    tracker.buttonPressed({0, 100}, false, true);
    EXPECT_FALSE(tracker.isTracking());
}

} // namespace
} // namespace larkspire
