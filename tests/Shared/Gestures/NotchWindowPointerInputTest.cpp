/*
 * Drives a NotchWindowPointerInput with synthetic pointer and wheel events sent to a plain window,
 * and checks how the notch view model responds. The fixture's helpers build an event and send it
 * synchronously; the input sees it ahead of the window, whose own counters show that it was passed
 * on. Hovers, clicks, drags and trackpad swipes end in the view model's expansion, stretch or
 * dismissal. Much of that follows after a delay, so a test first moves the clock with runFor and
 * then reads the state.
 */
#include "Shared/Gestures/NotchWindowPointerInput.h"
#include "Shared/Gestures/NotchViewModelPointerHost.h"
#include "Shared/Gestures/NotchViewModelSwipeListener.h"

#include "Core/Notch/NotchViewModelFixture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

namespace larkspire::testing {
namespace {

// Counts what reaches the window after the input has seen it.
class CountingWindow : public QWindow {
public:
    int mouseEvents = 0;
    int wheelEvents = 0;

protected:
    // Counts before calling the base class, which still gets the event. A Leave is a plain QEvent
    // and adds to neither counter.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            ++wheelEvents;
        } else if (dynamic_cast<QMouseEvent*>(event) != nullptr) {
            ++mouseEvents;
        }
        return QWindow::event(event);
    }
};

// Wires a real host, swipe listener and input to the base fixture's view model, settings and
// clock, with a live activity shown so that there is something to expand or dismiss.
class NotchWindowPointerInputTest : public NotchViewModelFixture {
protected:
    // Order matters: the input takes *host and *listener, so both must exist before it, and the
    // metrics are set before updateDimensions runs. The live activity is shown last, once the
    // wiring is complete.
    NotchWindowPointerInputTest()
    {
        metrics = NotchScreenMetrics {1440, 0, std::nullopt};
        viewModel->updateDimensions();
        window.resize(1000, 1000);
        // The reducesMotion callback captures this and reads the flag at call time, so a test can
        // set reduceMotion after construction. The other two callbacks give fixed answers.
        host = std::make_unique<NotchViewModelPointerHost>(
            NotchViewModelPointerHost::Dependencies {.viewModel = *viewModel,
                .settings = settings,
                .notifications = notifications,
                .reducesMotion = [this] { return reduceMotion; },
                .activeNotchScreenRect = [] { return std::optional<QRectF>(); },
                .pointerLocation = [] { return QPointF(); }});
        listener = std::make_unique<NotchViewModelSwipeListener>(*viewModel);
        input = std::make_unique<NotchWindowPointerInput>(NotchWindowPointerInput::Dependencies {
            .window = window, .viewModel = *viewModel, .scheduler = clock, .host = *host, .swipeListener = *listener});
        showLive(expandable(QStringLiteral("test.live")));
    }

    // Asked afresh at each call, so a click on the open panel aims at the centre of the rectangle
    // as it is then, not as it was when closed.
    QPointF centre() const { return input->notchRect().center(); }
    bool isExpanded() const { return viewModel->notchModel().isLiveActivityExpanded; }
    bool showsLive() const { return viewModel->notchModel().liveActivityContent != nullptr; }

    // The button argument is the one that changed, buttons those held after the event: a drag
    // changes none but holds the left one, and a release names the left button while holding none.
    // sendEvent returns after the event was handled, so state can be read at once.
    void mouse(QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, position, position, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    void moveTo(QPointF position) { mouse(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton); }
    void press(QPointF position) { mouse(QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF position) { mouse(QEvent::MouseMove, position, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF position) { mouse(QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton); }
    void click(QPointF position)
    {
        press(position);
        release(position);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&window, &event);
    }
    // Tests pass a null pixelDelta without a phase for a notched wheel, and pixels with scroll
    // phases for a trackpad.
    void wheel(QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase)
    {
        QWheelEvent event(centre(), centre(), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(&window, &event);
    }
    // Runs the pointer delays, the expansion and the engine's transitions.
    void runFor(double seconds)
    {
        clock.advance(seconds);
        settle();
    }

    bool reduceMotion = false;
    // Members are destroyed in reverse order, so the input goes first, while the listener, host
    // and window it was built with still exist.
    CountingWindow window;
    std::unique_ptr<NotchViewModelPointerHost> host;
    std::unique_ptr<NotchViewModelSwipeListener> listener;
    std::unique_ptr<NotchWindowPointerInput> input;
};

TEST_F(NotchWindowPointerInputTest, RestingOnTheNotchExpandsAfterTheHoverDelayAndLeavingCollapses)
{
    moveTo(centre());
    EXPECT_TRUE(input->isHovering());
    EXPECT_DOUBLE_EQ(host->pressScale(), 1.14); // the pill swells while the pointer rests
    // 0.19 s is still too early; with the next 0.3 s the pointer has rested for 0.49 s, enough for
    // the delay and the expansion.
    runFor(0.19);
    EXPECT_FALSE(isExpanded());
    runFor(0.3);
    // Fatal on failure, because the collapse check below would also pass for a notch that had not
    // opened.
    ASSERT_TRUE(isExpanded());

    leave();
    EXPECT_FALSE(input->isHovering());
    runFor(0.6);
    EXPECT_FALSE(isExpanded());
}

TEST_F(NotchWindowPointerInputTest, ThePointerBesideTheNotchIsNotHovering)
{
    const QRectF notch = input->notchRect();
    // 20 points past the right edge at mid-height, so the horizontal distance alone decides.
    moveTo(QPointF(notch.right() + 20, notch.center().y()));
    EXPECT_FALSE(input->isHovering());
    runFor(1);
    EXPECT_FALSE(isExpanded());
}

TEST_F(NotchWindowPointerInputTest, AClickExpandsWithTheClickInteractionAndAMovedPressDoesNot)
{
    settings.expandInteraction = NotchExpandInteraction::click;
    press(centre());
    drag(centre() + QPointF(9, 0)); // beyond the 8-point tolerance
    release(centre() + QPointF(9, 0));
    runFor(0.5);
    EXPECT_FALSE(isExpanded());

    click(centre());
    // The release itself must clear the pressed state: no time has passed on the clock yet.
    EXPECT_FALSE(viewModel->isPressed());
    runFor(0.5);
    EXPECT_TRUE(isExpanded());
}

TEST_F(NotchWindowPointerInputTest, AClickOnTheOpenPanelCollapsesItWithTheClickCollapseInteraction)
{
    settings.expandInteraction = NotchExpandInteraction::click;
    settings.collapseInteraction = NotchCollapseInteraction::click;
    click(centre());
    runFor(0.5);
    ASSERT_TRUE(isExpanded());
    click(centre());
    runFor(0.5);
    EXPECT_FALSE(isExpanded());
}

TEST_F(NotchWindowPointerInputTest, ADragUpOfSixtyPointsDismissesAtReleaseAndAShorterOneSpringsBack)
{
    press(centre());
    // Window y grows downwards, so subtracting moves up. 50 points fall short of the 60 that a
    // dismissal needs at release.
    drag(centre() - QPointF(0, 50));
    EXPECT_EQ(viewModel->swipeInteraction(), SwipeInteraction::dismiss);
    release(centre() - QPointF(0, 50));
    runFor(0.5);
    EXPECT_TRUE(showsLive());
    EXPECT_EQ(viewModel->swipeInteraction(), std::nullopt);

    press(centre());
    drag(centre() - QPointF(0, 70));
    // Progress is the travel over 60 and is not capped at 1: 70 / 60 is about 1.17.
    EXPECT_NEAR(viewModel->swipeStretchProgress(), 70.0 / 60.0, 1e-9);
    EXPECT_TRUE(showsLive()); // judged at release only
    release(centre() - QPointF(0, 70));
    runFor(0.5);
    EXPECT_FALSE(showsLive());
    EXPECT_GT(window.mouseEvents, 0); // observed, never consumed
}

TEST_F(NotchWindowPointerInputTest, WithTrackpadSwipesOffADragStretchHoldsBetweenMoves)
{
    settings.trackpadSwipe = false;
    press(centre());
    for (const double travel : {20.0, 35.0, 50.0}) {
        drag(centre() - QPointF(0, travel));
        // Lets anything queued by the move run now. If refreshing the disabled trackpad's
        // permissions reset the stretch, the 20/60, 35/60 or 50/60 expected below would be gone.
        clock.runUntilIdle(); // the main loop turns between two moves
        EXPECT_NEAR(viewModel->swipeStretchProgress(), travel / 60, 1e-9) << travel;
        EXPECT_EQ(viewModel->swipeInteraction(), SwipeInteraction::dismiss) << travel;
    }
    release(centre() - QPointF(0, 50));
    runFor(0.5);
    EXPECT_EQ(viewModel->swipeInteraction(), std::nullopt);
}

TEST_F(NotchWindowPointerInputTest, WithMouseDragsOffATrackpadStretchHoldsBetweenEvents)
{
    settings.mouseDrag = false;
    // The begin event's own 10 points count: 10 + 10 = 20, a third of the 60 needed. No end event
    // follows, so the swipe is still under way when the pointer moves.
    wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollBegin);
    wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollUpdate);
    clock.runUntilIdle();
    moveTo(centre()); // a pointer move refreshes the permissions too
    clock.runUntilIdle();
    EXPECT_NEAR(viewModel->swipeStretchProgress(), 20.0 / 60, 1e-9);
    EXPECT_EQ(viewModel->swipeInteraction(), SwipeInteraction::dismiss);
}

TEST_F(NotchWindowPointerInputTest, ADragStartedBesideTheNotchNeverDismisses)
{
    const QRectF notch = input->notchRect();
    // The drag ends 20 points above the notch's bottom edge but still 30 to its right. It travels
    // 100 points, well past 60, so the place and not the distance rules it out.
    const QPointF beside(notch.right() + 30, notch.bottom() + 80);
    press(beside);
    drag(beside - QPointF(0, 100));
    release(beside - QPointF(0, 100));
    runFor(0.5);
    EXPECT_TRUE(showsLive());
}

TEST_F(NotchWindowPointerInputTest, ATwoFingerSwipeUpDismissesAndANotchedWheelDoesNot)
{
    // Eight notches add up to an angle of 960, yet without pixel deltas or a phase they do not
    // count as a swipe.
    for (int turn = 0; turn < 8; ++turn) {
        wheel(QPoint(), QPoint(0, 120), Qt::NoScrollPhase);
    }
    runFor(0.5);
    EXPECT_TRUE(showsLive());

    // 10 at the start and 6 times 10 after it make 70 points, past the 60 that dismisses.
    wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollBegin);
    for (int step = 0; step < 6; ++step) {
        wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollUpdate);
    }
    wheel(QPoint(), QPoint(), Qt::ScrollEnd);
    runFor(0.5);
    EXPECT_FALSE(showsLive());
    // 8 notches, then 1 begin, 6 updates and 1 end.
    EXPECT_EQ(window.wheelEvents, 16); // every one passed on
}

TEST_F(NotchWindowPointerInputTest, SwipesAreOffWithTheGestureSettingsOff)
{
    settings.trackpadSwipe = false;
    settings.mouseDrag = false;
    // Both gestures travel far enough to dismiss if they were allowed: the wheel 10 + 8 times 10 =
    // 90 points, the drag 90 as well.
    wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollBegin);
    for (int step = 0; step < 8; ++step) {
        wheel(QPoint(0, 10), QPoint(0, 10), Qt::ScrollUpdate);
    }
    press(centre());
    drag(centre() - QPointF(0, 90));
    release(centre() - QPointF(0, 90));
    runFor(0.5);
    EXPECT_TRUE(showsLive());
}

TEST_F(NotchWindowPointerInputTest, APendingHoverExpansionDiesWithTheInput)
{
    moveTo(centre());
    // Destroys the input while its hover delay is pending. The clock belongs to the base fixture
    // and lives on, so a callback left in it would fire during runFor. The swollen press scale has
    // to return to 1 too.
    input.reset();
    runFor(1);
    EXPECT_FALSE(isExpanded());
    EXPECT_DOUBLE_EQ(host->pressScale(), 1.0);
    EXPECT_FALSE(viewModel->isPressed());
}

TEST_F(NotchWindowPointerInputTest, WithReducedMotionThePressScaleStaysButHoverStillExpands)
{
    // Set after the host was built, which picks it up through its callback. Reduced motion takes
    // away the 1.14 swell but not the expansion.
    reduceMotion = true;
    moveTo(centre());
    EXPECT_DOUBLE_EQ(host->pressScale(), 1.0);
    runFor(0.5);
    EXPECT_TRUE(isExpanded());
}

} // namespace
} // namespace larkspire::testing
