/*
 * Checks when a mouse press outside the open notch collapses it. Presses go from a scripted source
 * through a real GlobalClickMonitor into the dismissal under test, whose questions about pointer,
 * open state, notch rectangle and menu are answered from fixture fields, and whose actions only
 * raise counters. Time is a ManualScheduler, so nothing happens until a test advances or drains
 * it. Changing the expanded field tells the dismissal nothing; expansionChanged has to be called
 * as well.
 */
#include "App/OutsideClickDismissal.h"
#include "App/GlobalClickMonitor.h"
#include "Foundation/ManualScheduler.h"
#include "ScriptedPointerEventSource.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class OutsideClickDismissalTest : public ::testing::Test {
protected:
    // The click monitor owns the source through the unique_ptr; the raw pointer kept here only
    // drives it. The lambdas read the fields when they are called, so a test can change an answer
    // after construction. dismissal stays the last member because it is built on the scheduler and
    // the monitor.
    OutsideClickDismissalTest()
        : source(new testing::ScriptedPointerEventSource),
          clicks(std::unique_ptr<GlobalPointerEventSource>(source)),
          dismissal({scheduler, clicks, [this] { return pointer; }, [this] { return expanded; },
              [this] { return notchRect; }, [this] { ++collapses; }, [this] { ++textInputEnds; },
              [this](quint64 time) { return menuPresses.contains(time); }})
    {
    }

    void expand()
    {
        expanded = true;
        dismissal.expansionChanged(true);
    }

    // A press carries no location, so the pointer has to be in place first. Handling is queued on
    // the scheduler, and runUntilIdle lets it finish before the caller checks the counters.
    void clickAt(QPointF location, PointerButton button = PointerButton::left, quint64 time = 0)
    {
        pointer = location;
        source->press(button, time);
        scheduler.runUntilIdle();
    }

    ManualScheduler scheduler;
    testing::ScriptedPointerEventSource* source;
    GlobalClickMonitor clicks;
    QPointF pointer;
    bool expanded = false;
    std::optional<QRectF> notchRect = QRectF(800, 3, 320, 180);
    int collapses = 0;
    int textInputEnds = 0;
    QList<quint64> menuPresses;
    OutsideClickDismissal dismissal;
};

TEST_F(OutsideClickDismissalTest, IgnoresClicksWithinTheGracePeriodAndCollapsesAfterIt)
{
    expand();
    scheduler.advance(0.35);
    clickAt({100, 500});
    EXPECT_EQ(collapses, 0);
    // 0.35 + 0.05 makes 0.4 seconds since expanding, so the default grace period has to end
    // between those two clicks.
    scheduler.advance(0.05);
    clickAt({100, 500});
    EXPECT_EQ(collapses, 1);
}

// Choosing an entry of the program's menu beside the open notch is no click outside it.
TEST_F(OutsideClickDismissalTest, APressTheMenuTakesLeavesTheNotchOpen)
{
    expand();
    scheduler.advance(1);
    menuPresses = {41};
    clickAt({100, 500}, PointerButton::left, 41);
    EXPECT_EQ(collapses, 0);
    clickAt({100, 500}, PointerButton::left, 42);
    EXPECT_EQ(collapses, 1);
}

TEST_F(OutsideClickDismissalTest, ContentUpdatesWhileExpandedDoNotRestartTheGracePeriod)
{
    expand();
    scheduler.advance(0.3);
    // The model republishes, still expanded, as content updates itself.
    dismissal.expansionChanged(true);
    // 0.3 + 0.1 reaches 0.4 seconds since expand(). Had the repeated call restarted the period,
    // only 0.1 would have passed and the click would be ignored.
    scheduler.advance(0.1);
    clickAt({100, 500});
    EXPECT_EQ(collapses, 1);
}

TEST_F(OutsideClickDismissalTest, TheGracePeriodIsTheOneGiven)
{
    dismissal.setGracePeriod(0);
    expand();
    scheduler.advance(0.001);
    clickAt({100, 500});
    EXPECT_EQ(collapses, 1);
}

TEST_F(OutsideClickDismissalTest, EveryButtonCountsButClicksInsideTheNotchDoNot)
{
    expand();
    scheduler.advance(0.4);
    // The notch covers x from 800 to 1120 and y from 3 to 183, so this point lies inside.
    clickAt({900, 50});
    EXPECT_EQ(collapses, 0);
    for (const PointerButton button : {PointerButton::left, PointerButton::right, PointerButton::other}) {
        clickAt({1500, 900}, button);
    }
    // The collapse callback only counts and leaves expanded true, so each of the three buttons
    // adds one.
    EXPECT_EQ(collapses, 3);
}

TEST_F(OutsideClickDismissalTest, WithoutANotchRectangleEveryClickCollapses)
{
    notchRect.reset();
    expand();
    scheduler.advance(1);
    // This is the point that counts as inside when the rectangle is known.
    clickAt({900, 50});
    EXPECT_EQ(collapses, 1);
}

TEST_F(OutsideClickDismissalTest, WatchesClicksOnlyWhileExpanded)
{
    expand();
    EXPECT_TRUE(source->isRunning());
    EXPECT_EQ(source->kinds(), GlobalPointerEventSource::Kinds(GlobalPointerEventSource::Kind::buttonPress));
    expanded = false;
    dismissal.expansionChanged(false);
    EXPECT_FALSE(source->isRunning());
    EXPECT_EQ(textInputEnds, 1);
    scheduler.advance(1);
    clickAt({100, 500});
    EXPECT_EQ(collapses, 0);
}

TEST_F(OutsideClickDismissalTest, AClickHandledAfterTheNotchCollapsedDoesNothing)
{
    expand();
    scheduler.advance(1);
    pointer = {100, 500};
    // The press is only queued here. The notch closes before the scheduler runs and
    // expansionChanged is not called, so the handler has to ask for the open state again.
    source->press(PointerButton::left);
    expanded = false;
    scheduler.runUntilIdle();
    EXPECT_EQ(collapses, 0);
}

// The pointer gone to a window whose presses the program never hears counts
// as a click outside, even though the pointer still seems to lie on the notch,
// with the same grace period, and only while the notch is open.
TEST_F(OutsideClickDismissalTest, ThePointerGoneToAnUnseenWindowCollapsesLikeAClickOutside)
{
    pointer = {900, 50};
    dismissal.handlePointerGoneToUnseenWindow();
    EXPECT_EQ(collapses, 0) << "collapsed";
    expand();
    scheduler.advance(0.2);
    dismissal.handlePointerGoneToUnseenWindow();
    EXPECT_EQ(collapses, 0) << "within the grace period";
    scheduler.advance(1);
    dismissal.handlePointerGoneToUnseenWindow();
    EXPECT_EQ(collapses, 1);
    expanded = false;
    dismissal.expansionChanged(false);
    dismissal.handlePointerGoneToUnseenWindow();
    EXPECT_EQ(collapses, 1) << "after collapsing";
}

} // namespace
} // namespace larkspire
