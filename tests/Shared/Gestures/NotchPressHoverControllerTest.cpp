/*
 * Drives the hover and press logic of a notch against a fake host and a manual clock, then
 * compares the ordered log of what the host was asked to do. Pointer events go into the
 * controller, which asks the host for settings and state, sets timers on the clock and answers
 * with scale changes, haptics, taps and collapses. The fake closes the loop, since a tap that
 * expands it is reported back to the controller. Delayed effects need the clock to be advanced,
 * and reading the log also empties it, so each check sees only what happened since the one before.
 */
#include "Shared/Gestures/NotchPressHoverController.h"
#include "Foundation/ManualScheduler.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <vector>

namespace larkspire {
namespace {

// The one interaction that expands the activity. The fake says yes to at most one of the three
// questions about click, hold and hover.
enum class Expand { click, pressAndHold, hover };

// A notch with one expandable live activity, its settings at their defaults.
class FakePointerHost final : public NotchPointerHost {
public:
    bool tapToExpand = true;
    Expand expand = Expand::hover;
    // When set, a click folds the open panel and the pointer leaving it does not.
    bool collapseOnClick = false;
    // Both delays are in the seconds of the manual clock.
    double holdDuration = 0.25;
    double hoverDelay = 0.25;
    bool hoverHaptic = true;
    bool hasContent = true;
    bool expandable = true;
    bool expanded = false;
    bool hiddenAndIdle = false;
    bool menuBarRevealed = false;
    bool contentChanging = false;
    bool menuOpen = false;
    // Makes a hover over content ask for the home pages, but only with hover expansion on and the
    // notch not yet expanded.
    bool homePagePolicy = false;
    bool pill = true;
    bool reduceMotion = false;
    std::optional<bool> pointerInScreenRect;
    double scale = 1.0;
    bool pressed = false;
    // Not owned. It must point at the controller under test before any tap, because a tap that
    // expands calls back through it.
    NotchPressHoverController* controller = nullptr;
    QStringList log;
    // What the notch does with a request for the home pages; by default nothing.
    std::function<void(FakePointerHost&)> answerIdleHover;

    bool isTapToExpandEnabled() const override { return tapToExpand; }
    bool isHoverExpandInteraction() const override { return expand == Expand::hover; }
    bool isClickCollapseInteraction() const override { return collapseOnClick; }
    double pressHoldDuration() const override { return holdDuration; }
    double hoverExpandDelay() const override { return hoverDelay; }
    bool isHoverHapticEnabled() const override { return hoverHaptic; }
    // The expanded flag alone is not enough: once the content is gone or cannot be expanded, the
    // answer is no even though the flag is still set.
    bool isDisplayingExpandedLiveActivity() const override { return expanded && hasContent && expandable; }
    // Ignores whether the notch is already expanded, so an open one still answers yes.
    bool canExpandActiveLiveActivity() const override { return !menuBarRevealed && hasContent && expandable; }
    bool shouldExpandActiveContentOnClick() const override { return expandsBy(Expand::click); }
    bool shouldExpandActiveContentOnPressAndHold() const override { return expandsBy(Expand::pressAndHold); }
    bool shouldExpandActiveContentOnHover() const override { return expandsBy(Expand::hover); }
    bool shouldOpenHomePageOnHover() const override
    {
        return tapToExpand && expand == Expand::hover && hasContent && !expanded && homePagePolicy;
    }
    bool shouldCollapseActiveContentOnHoverLeaves() const override
    {
        return !collapseOnClick && isDisplayingExpandedLiveActivity();
    }
    bool isExpandedWithExpandableContent() const override { return isDisplayingExpandedLiveActivity(); }
    bool isHiddenAndIdle() const override { return hiddenAndIdle; }
    bool isMenuBarRevealed() const override { return menuBarRevealed; }
    bool isContentChanging() const override { return contentChanging; }
    bool isMenuOpen() const override { return menuOpen; }
    bool displaysContent() const override { return hasContent; }
    bool isPillForm() const override { return pill; }
    bool reducesMotion() const override { return reduceMotion; }
    double pressScale() const override { return scale; }
    // Stores the value at once and logs the curve in words: easeOut with its duration, a spring as
    // "rebound", anything else as "now". Expected strings in the tests depend on this exact form.
    void setPressScale(double value, const NotchAnimation& animation) override
    {
        scale = value;
        QString how = QStringLiteral("now");
        if (animation.curve() == NotchAnimation::Curve::easeOut) {
            how = QStringLiteral("easeOut %1").arg(animation.duration());
        } else if (animation.curve() == NotchAnimation::Curve::spring) {
            how = QStringLiteral("rebound");
        }
        log << QStringLiteral("scale %1 %2").arg(value, 0, 'g', 5).arg(how);
    }
    bool isPressed() const override { return pressed; }
    void setPressed(bool value) override
    {
        pressed = value;
        log << (value ? QStringLiteral("pressed") : QStringLiteral("released"));
    }
    void handleActiveContentTap() override
    {
        // Logged before the conditions are checked, so the log shows the request even when nothing
        // expands.
        log << QStringLiteral("tap");
        if (canExpandActiveLiveActivity() && tapToExpand) {
            expanded = true;
            // Runs inside the controller's own call to this method, after the flag is set, so the
            // controller finds the host already expanded if it asks.
            controller->expandedWithExpandableContentChanged(true);
        }
    }
    void openActiveWindowLink() override { log << QStringLiteral("link"); }
    // Unlike the tap, closing does not notify the controller, which can learn of it only by asking
    // the host.
    void handleOutsideClick() override
    {
        log << QStringLiteral("collapse");
        expanded = false;
    }
    void postIdleHover() override
    {
        log << QStringLiteral("idleHover");
        // Lets a test change the host while the controller is still waiting for this call to
        // return.
        if (answerIdleHover) {
            answerIdleHover(*this);
        }
    }
    void performHaptic(NotchHaptic pattern) override
    {
        log << (pattern == NotchHaptic::alignment ? QStringLiteral("haptic alignment")
                                                  : QStringLiteral("haptic levelChange"));
    }
    std::optional<bool> isPointerInActiveNotchScreenRect() const override { return pointerInScreenRect; }

private:
    bool expandsBy(Expand interaction) const
    {
        return tapToExpand && expand == interaction && canExpandActiveLiveActivity();
    }
};

// The area is 38 high, so the default y of 10 is inside, while the 50 and 60 used further down are
// below it.
const QRectF kHit(0, 0, 200, 38);

class NotchPressHoverControllerTest : public ::testing::Test {
protected:
    NotchPressHoverControllerTest() { host.controller = &controller; }

    // There is no separate call for the button going down: the first move inside the area begins a
    // press and later ones continue it.
    void press(double x, double y = 10) { controller.pressMoved({x, y}, kHit); }
    void release(double x, double y = 10) { controller.pressReleased({x, y}, kHit); }
    // Returns the log and empties it. A call whose result is dropped serves to discard the entries
    // up to that point.
    QStringList take()
    {
        QStringList taken = host.log;
        host.log.clear();
        return taken;
    }

    // Declared before the controller, which is given references to both. Members are destroyed in
    // reverse order, so the controller goes first, while clock and host still exist.
    ManualScheduler clock;
    FakePointerHost host;
    NotchPressHoverController controller {clock, host};
};

TEST_F(NotchPressHoverControllerTest, RestingOnAnExpandableActivitySwellsThenExpands)
{
    controller.hoverChanged(true);
    // The tick and the swell come on entry, without any delay. The swell lasts as long as the wait
    // for the expansion.
    EXPECT_EQ(take(), (QStringList {"haptic levelChange", "scale 1.14 easeOut 0.25"}));
    // 0.249 and 0.001 add up to the hover delay of 0.25: nothing may come a millisecond early, and
    // everything must come on time.
    clock.advance(0.249);
    EXPECT_TRUE(take().isEmpty());
    clock.advance(0.001);
    EXPECT_EQ(take(), (QStringList {"haptic alignment", "scale 1 rebound", "tap"}));
    EXPECT_TRUE(host.expanded);
}

// A hover that began before the notch could act on it (the program still
// starting, its content hidden or not there yet) is taken up by the next move.
struct EarlyHoverCase {
    const char* name;
    // Puts the host into a state where a hover leads to no tap; the function below it undoes that.
    std::function<void(FakePointerHost&)> notReady;
    std::function<void(FakePointerHost&)> ready;
};

// WithParamInterface brings only the parameter, not a test base class, which is why it can be
// combined with the ordinary fixture.
class EarlyHoverTest : public NotchPressHoverControllerTest, public ::testing::WithParamInterface<EarlyHoverCase> { };

TEST_P(EarlyHoverTest, TheFirstMoveOnceTheNotchCanActOnItExpands)
{
    GetParam().notReady(host);
    controller.hoverChanged(true);
    // Four times the delay, so that whatever the entry queued has run or lapsed before the pointer
    // moves.
    clock.advance(1);
    ASSERT_FALSE(take().contains("tap"));
    controller.hoverContinued(); // still not ready: nothing comes of it
    clock.advance(1);
    ASSERT_FALSE(take().contains("tap"));
    GetParam().ready(host);
    // Counts as a new hover: the full 0.25 runs from this move, not from the entry two seconds
    // earlier.
    controller.hoverContinued();
    clock.advance(0.249);
    // Also discards the swell and tick of the new hover, which leaves only the expansion itself
    // for the comparison below.
    EXPECT_FALSE(take().contains("tap"));
    clock.advance(0.001);
    EXPECT_EQ(take(), (QStringList {"haptic alignment", "scale 1 rebound", "tap"}));
    EXPECT_TRUE(host.expanded);
}

INSTANTIATE_TEST_SUITE_P(NotchPressHover, EarlyHoverTest,
    ::testing::Values(EarlyHoverCase {"hiddenAndIdle", [](FakePointerHost& h) { h.hiddenAndIdle = true; },
                          [](FakePointerHost& h) { h.hiddenAndIdle = false; }},
        // The home pages were asked for before anything answered the request.
        EarlyHoverCase {"nothingShownYet", [](FakePointerHost& h) { h.hasContent = false; },
            [](FakePointerHost& h) { h.hasContent = true; }},
        EarlyHoverCase {"tapToExpandOff", [](FakePointerHost& h) { h.tapToExpand = false; },
            [](FakePointerHost& h) { h.tapToExpand = true; }}),
    [](const ::testing::TestParamInfo<EarlyHoverCase>& param) { return std::string(param.param.name); });

// The home pages were asked for over an empty notch, but content came first:
// the request lapses, and the next move expands the content.
TEST_F(NotchPressHoverControllerTest, ContentArrivingBeforeTheHomePagesRequestIsExpandedByTheNextMove)
{
    host.hasContent = false;
    controller.hoverChanged(true);
    clock.advance(0.1);
    host.hasContent = true;
    // 0.1 + 0.15 reaches the delay, so the request comes due here and finds content in the notch.
    clock.advance(0.15);
    ASSERT_FALSE(take().contains("idleHover"));
    // No move came during the wait, so nothing is judged again by itself and the controller is
    // idle until the next one.
    EXPECT_FALSE(controller.hasPendingHoverAction());
    controller.hoverContinued();
    clock.advance(0.25);
    EXPECT_TRUE(host.expanded);
}

TEST_F(NotchPressHoverControllerTest, MovesDuringAPendingHoverNeitherRestartNorRepeatIt)
{
    controller.hoverChanged(true);
    take();
    clock.advance(0.1);
    // Must not push the deadline back: the tap is due 0.25 after entry, not 0.25 after this move.
    controller.hoverContinued();
    EXPECT_TRUE(take().isEmpty());
    clock.advance(0.15);
    EXPECT_EQ(take().count("tap"), 1);
    clock.advance(1);
    // The notch is open and this hover has done its work, so a move much later stays silent.
    controller.hoverContinued();
    clock.advance(1);
    EXPECT_TRUE(take().isEmpty());
}

// The user's first move comes while a hover begun earlier (at the window's
// first frame, say) is pending. When that hover comes to nothing, the move is
// judged as a hover of its own, and what it asks for follows after the usual delay.
struct DeclinedHoverCase {
    const char* name;
    std::function<void(FakePointerHost&)> atEnter;
    // Runs between the move at 0.1 and the deadline at 0.25, so the controller meets the change
    // only when the hover acts.
    std::function<void(FakePointerHost&)> beforeItActs;
    QStringList firstAction; // what the pending hover itself did
    // Due one full delay after the pending hover came to nothing, that is 0.5 after entry.
    QString thenAction;
};

class DeclinedPendingHoverTest : public NotchPressHoverControllerTest,
                                 public ::testing::WithParamInterface<DeclinedHoverCase> { };

TEST_P(DeclinedPendingHoverTest, AMoveDuringItIsJudgedAgain)
{
    GetParam().atEnter(host);
    controller.hoverChanged(true);
    clock.advance(0.1);
    // This move earns the second judgement. Without one during the wait, a hover that comes to
    // nothing is simply over.
    controller.hoverContinued();
    GetParam().beforeItActs(host);
    clock.advance(0.15);
    const QStringList actions = QStringList {"tap", "idleHover"};
    // Reduces the log to taps and requests for the home pages, since the second judgement may tick
    // and swell as well.
    auto acted = [&] {
        QStringList calls = take();
        calls.removeIf([&](const QString& call) { return !actions.contains(call); });
        return calls;
    };
    ASSERT_EQ(acted(), GetParam().firstAction);
    clock.advance(0.249);
    EXPECT_TRUE(acted().isEmpty());
    clock.advance(0.001);
    EXPECT_EQ(acted(), QStringList {GetParam().thenAction});
    clock.advance(5);
    EXPECT_TRUE(acted().isEmpty()) << "judged once more, not over and over";
}

INSTANTIATE_TEST_SUITE_P(NotchPressHover, DeclinedPendingHoverTest,
    ::testing::Values(
        // The home pages were asked for over an empty notch; content came before the request was made.
        DeclinedHoverCase {"homePagesOverContentThatCame", [](FakePointerHost& h) { h.hasContent = false; },
            [](FakePointerHost& h) { h.hasContent = true; }, {}, "tap"},
        // The request was made, but the notch let it lapse: content came as it was answered.
        DeclinedHoverCase {"homePagesLapsedInTheNotch",
            [](FakePointerHost& h) {
                h.hasContent = false;
                // Content appears while the request is being handled, so the controller finds a
                // filled notch when the call returns.
                h.answerIdleHover = [](FakePointerHost& notch) { notch.hasContent = true; };
            },
            [](FakePointerHost&) {}, {"idleHover"}, "tap"},
        // The activity could no longer be expanded; what shows instead opens the home pages on hover.
        DeclinedHoverCase {"expansionOfContentThatWentOff", [](FakePointerHost&) {},
            [](FakePointerHost& h) {
                // The content stays but can no longer be expanded, so the pending tap must not
                // happen, and the policy set next turns the new judgement into a request for the
                // home pages.
                h.expandable = false;
                h.homePagePolicy = true;
            },
            {}, "idleHover"}),
    [](const ::testing::TestParamInfo<DeclinedHoverCase>& param) { return std::string(param.param.name); });

// Once the notch was open during a hover, closing it leaves it closed under a
// resting pointer until the pointer leaves and comes back.
TEST_F(NotchPressHoverControllerTest, APanelClosedUnderTheRestingPointerOpensAgainOnlyAfterItLeaves)
{
    // In the second round the panel is open before the pointer arrives, so the hover has nothing
    // to expand. Both rounds must then go the same way.
    for (const bool enteredOpen : {false, true}) {
        SCOPED_TRACE(enteredOpen ? "entered the open panel" : "opened by the hover");
        host.expanded = enteredOpen;
        controller.hoverChanged(true);
        clock.advance(0.25);
        ASSERT_TRUE(host.expanded);
        host.handleOutsideClick(); // closed by a click, a key or the content itself
        // A closed notch with expandable content would normally open after this move. It must not,
        // because the same hover has already seen it open.
        controller.hoverContinued();
        clock.advance(1);
        EXPECT_FALSE(host.expanded);
        controller.hoverChanged(false);
        controller.hoverChanged(true);
        clock.advance(0.25);
        EXPECT_TRUE(host.expanded);
        controller.hoverChanged(false);
        // Long enough for the panel to fold and the timers to run out before the next round.
        clock.advance(1);
        take();
    }
}

TEST_F(NotchPressHoverControllerTest, NotchFormGrowsLess)
{
    // Without the pill form the swell goes to 1.08 instead of 1.14, over the same 0.25.
    host.pill = false;
    controller.hoverChanged(true);
    EXPECT_EQ(take().last(), "scale 1.08 easeOut 0.25");
}

TEST_F(NotchPressHoverControllerTest, LeavingAPanelCollapsesHalfASecondAfterItOpened)
{
    controller.hoverChanged(true);
    clock.advance(0.25); // expanded at t = 0.25
    take();
    clock.advance(0.1);
    // The pointer leaves at 0.35. Half a second after opening is 0.75, so 0.4 is left to wait:
    // 0.399 is too short, and one more millisecond folds the panel.
    controller.hoverChanged(false);
    clock.advance(0.399);
    EXPECT_FALSE(take().contains("collapse"));
    clock.advance(0.001);
    EXPECT_EQ(take(), QStringList {"collapse"});
}

// The content the notch was sent while the pointer left decides, once it shows.
TEST_F(NotchPressHoverControllerTest, LeavingWhileTheContentChangesIsJudgedOnceItHasChanged)
{
    controller.hoverChanged(true);
    clock.advance(2);
    take();
    controller.hoverChanged(false);
    // Set after the pointer has left but before the collapse is due, so the decision has to be put
    // off.
    host.contentChanging = true;
    clock.advance(1);
    EXPECT_FALSE(take().contains("collapse"));
    host.contentChanging = false;
    host.collapseOnClick = true; // what it now shows stays open when the pointer leaves
    clock.advance(1);
    EXPECT_FALSE(take().contains("collapse"));
    EXPECT_FALSE(controller.hasPendingCollapse()) << "the collapse was judged and is not to come";

    // The panel is still open from the first half, so entering and leaving once more is enough to
    // queue another collapse.
    host.collapseOnClick = false;
    controller.hoverChanged(true);
    controller.hoverChanged(false);
    host.contentChanging = true;
    clock.advance(1);
    host.contentChanging = false;
    // A waiting collapse looks again at intervals of no more than 0.18, so this step catches the
    // next look wherever the last one fell.
    clock.advance(0.18);
    EXPECT_EQ(take(), QStringList {"collapse"});
}

TEST_F(NotchPressHoverControllerTest, ComingBackWithinTheDelayKeepsThePanelOpen)
{
    controller.hoverChanged(true);
    clock.advance(2);
    controller.hoverChanged(false);
    clock.advance(0.1);
    // Returning after 0.1 is before the collapse is due. It must be dropped, not merely delayed,
    // as the full second that follows shows.
    controller.hoverChanged(true);
    clock.advance(1);
    EXPECT_FALSE(take().contains("collapse"));
    EXPECT_TRUE(host.expanded);
}

// The window may not hear of the pointer leaving the notch's area (a menu held
// the pointer as it left it): the collapse looks again until it has gone.
TEST_F(NotchPressHoverControllerTest, PointerStillOverTheNotchAreaDoesNotCollapseUntilItGoes)
{
    controller.hoverChanged(true);
    clock.advance(2);
    // The host contradicts the leave that follows: the pointer still counts as inside, so the
    // collapse stays pending and is neither carried out nor given up.
    host.pointerInScreenRect = true;
    controller.hoverChanged(false);
    clock.advance(1);
    EXPECT_FALSE(take().contains("collapse"));
    EXPECT_TRUE(controller.hasPendingCollapse());
    host.pointerInScreenRect = std::nullopt; // unknown: collapse without the test
    clock.advance(0.18);
    EXPECT_EQ(take(), QStringList {"collapse"});
    EXPECT_FALSE(controller.hasPendingCollapse());
}

// The open panel stays while its menu is open, and folds once the menu has closed away from it.
TEST_F(NotchPressHoverControllerTest, WhileItsMenuIsOpenThePanelWaitsForTheMenuToClose)
{
    controller.hoverChanged(true);
    clock.advance(2);
    take();
    host.menuOpen = true;
    // The pointer is known to be away, so the open menu alone keeps the panel from folding.
    host.pointerInScreenRect = false;
    controller.hoverChanged(false);
    clock.advance(5);
    EXPECT_FALSE(take().contains("collapse"));
    host.menuOpen = false;
    clock.advance(0.18);
    EXPECT_EQ(take(), QStringList {"collapse"});
}

TEST_F(NotchPressHoverControllerTest, HeldButtonSwallowsTheReleaseAfterAHoverExpansion)
{
    controller.hoverChanged(true);
    // The button goes down while the hover is pending and is still held when the notch expands.
    // Its release then belongs to that expansion and must not count as a second tap.
    press(100);
    clock.advance(0.25);
    EXPECT_TRUE(take().contains("tap"));
    release(100);
    EXPECT_FALSE(take().contains("tap"));
    // The next press behaves normally again: collapse interaction click collapses.
    host.collapseOnClick = true;
    press(100);
    release(100);
    EXPECT_EQ(take().last(), "collapse");
}

struct TapCase {
    const char* name;
    Expand expand;
    // Sideways travel in points. Up to and including 8 the press counts as still.
    double moveBy;
    QString action; // "tap", "link" or empty for none
};

class PressTapTest : public NotchPressHoverControllerTest, public ::testing::WithParamInterface<TapCase> { };

TEST_P(PressTapTest, AReleaseWithinTheToleranceIsATap)
{
    host.expand = GetParam().expand;
    press(100);
    // The held pointer moves first and is then released at the same spot, so the move and the
    // release both report the full distance.
    press(100 + GetParam().moveBy);
    release(100 + GetParam().moveBy);
    const QStringList calls = take();
    const QStringList actions = calls.filter(QRegularExpression("^(tap|link)$"));
    EXPECT_EQ(actions, GetParam().action.isEmpty() ? QStringList() : QStringList {GetParam().action})
        << calls.join(" | ").toStdString();
    // The press has to end whether or not it counted as a tap.
    EXPECT_FALSE(host.pressed);
}

// The clock never advances in these cases, so a hold cannot complete: with press and hold, a still
// release opens the link instead of expanding.
INSTANTIATE_TEST_SUITE_P(Moves, PressTapTest,
    ::testing::Values(TapCase {"clickExactly8Expands", Expand::click, 8, "tap"},
        TapCase {"click8_01IsNoTap", Expand::click, 8.01, ""},
        TapCase {"pressAndHoldReleasedEarlyOpensTheLink", Expand::pressAndHold, 3, "link"},
        TapCase {"pressAndHoldMovedIsNothing", Expand::pressAndHold, 9, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The eject button of a drive notice: its click ejects, and does not also open the drive.
TEST_F(NotchPressHoverControllerTest, AClickAControlTakesOpensNoWindowLink)
{
    // With this interaction a quick click opens the link, which makes it possible to see whether
    // the click was taken.
    host.expand = Expand::pressAndHold;
    press(100);
    // Called while the button is down. It affects the release of this press only.
    controller.pressTakenByContent();
    release(100);
    EXPECT_FALSE(take().contains("link"));
    // The next click on the content itself opens it.
    press(100);
    release(100);
    EXPECT_TRUE(take().contains("link"));
}

TEST_F(NotchPressHoverControllerTest, PressAndHoldExpandsOnceAndSwallowsTheRelease)
{
    host.expand = Expand::pressAndHold;
    press(100);
    // The scale is set to 1 without animation before the growth starts.
    EXPECT_EQ(take(), (QStringList {"pressed", "scale 1 now", "scale 1.14 easeOut 0.25"}));
    clock.advance(0.1);
    press(104); // within the tolerance: the pending expansion is kept
    // 0.1 + 0.15 completes the hold of 0.25, counted from the press, so the small move did not
    // restart it.
    clock.advance(0.15);
    const QStringList fired = take();
    EXPECT_EQ(fired.count("tap"), 1);
    EXPECT_TRUE(fired.contains("haptic alignment"));
    // After the hold has fired, neither this longer move nor the release may open the link.
    press(110);
    release(110);
    EXPECT_FALSE(take().contains("link"));
}

TEST_F(NotchPressHoverControllerTest, MovingBeyondTheToleranceCancelsTheHold)
{
    host.expand = Expand::pressAndHold;
    press(100);
    // 9 points, one more than the tolerance. The second that follows is four times the hold, so a
    // hold still pending would show.
    press(109);
    clock.advance(1);
    EXPECT_FALSE(take().contains("tap"));
}

TEST_F(NotchPressHoverControllerTest, SlidingOutEndsThePressAndSlidingBackStartsANewOne)
{
    host.expand = Expand::click;
    press(100);
    take();
    // Below the area, with the button still down. The press ends here without waiting for a
    // release.
    controller.pressMoved({100, 50}, kHit);
    EXPECT_EQ(take(), (QStringList {"scale 1 rebound", "released"}));
    press(100);
    EXPECT_EQ(take().first(), "pressed");
}

TEST_F(NotchPressHoverControllerTest, ClickCollapseNeedsAStillReleaseInside)
{
    host.collapseOnClick = true;
    host.expanded = true;
    press(100);
    EXPECT_EQ(take(), (QStringList {"pressed", "scale 0.985 easeOut 0.07"})); // a cushion, no growth
    // Still inside the area but 20 points from where the press began, so the release is no click.
    press(120);
    release(120);
    EXPECT_FALSE(take().contains("collapse"));
    press(100);
    // The x has not changed, but y = 60 is outside the area, which is enough to void the click.
    controller.pressReleased({100, 60}, kHit);
    EXPECT_FALSE(take().contains("collapse"));
    press(100);
    release(101);
    EXPECT_EQ(take().last(), "collapse");
}

TEST_F(NotchPressHoverControllerTest, IdleHoverOnAnEmptyNotchAsksForTheHomePages)
{
    host.hasContent = false;
    controller.hoverChanged(true);
    EXPECT_TRUE(take().isEmpty()); // nothing to expand, no home-page policy: no haptic
    clock.advance(0.25);
    EXPECT_EQ(take(), QStringList {"idleHover"});
}

TEST_F(NotchPressHoverControllerTest, HomePagePolicyTicksAndPosts)
{
    // The content could also be expanded by this hover, but the policy comes first: there is no
    // swell and no tap, only the two ticks and the request.
    host.homePagePolicy = true;
    controller.hoverChanged(true);
    EXPECT_EQ(take(), QStringList {"haptic levelChange"});
    clock.advance(0.25);
    EXPECT_EQ(take(), (QStringList {"haptic alignment", "idleHover"}));
}

TEST_F(NotchPressHoverControllerTest, RevealedMenuBarNeverPostsIdleHover)
{
    host.hasContent = false;
    host.menuBarRevealed = true;
    controller.hoverChanged(true);
    // Twenty times the hover delay, so a request that was only late would show up too.
    clock.advance(5);
    EXPECT_FALSE(take().contains("idleHover"));
}

TEST_F(NotchPressHoverControllerTest, HoverHapticSettingGovernsOnlyTheHoverTick)
{
    // Turns off the tick on entry. The one that marks the expansion does not depend on this
    // setting.
    host.hoverHaptic = false;
    controller.hoverChanged(true);
    clock.advance(0.25);
    const QStringList calls = take();
    EXPECT_FALSE(calls.contains("haptic levelChange"));
    EXPECT_TRUE(calls.contains("haptic alignment"));
}

TEST_F(NotchPressHoverControllerTest, ReducedMotionNeverScalesButStillExpands)
{
    // Hover and press and hold are both played through, since each would otherwise change the
    // scale.
    host.reduceMotion = true;
    controller.hoverChanged(true);
    press(100);
    clock.advance(0.25);
    release(100);
    host.expand = Expand::pressAndHold;
    // Folded by hand so that the hold below has to expand the notch again. Otherwise the last
    // check would pass on the hover alone.
    host.expanded = false;
    press(50);
    clock.advance(0.25);
    for (const QString& call : take()) {
        EXPECT_FALSE(call.startsWith("scale")) << call.toStdString();
    }
    EXPECT_TRUE(host.expanded);
}

TEST_F(NotchPressHoverControllerTest, ContentEndingMidPressEndsThePress)
{
    host.expand = Expand::click;
    press(100);
    take();
    host.hasContent = false;
    // The button is still down and no release follows, so the controller itself must undo both the
    // growth and the pressed state.
    controller.presentationEnded();
    EXPECT_EQ(take(), (QStringList {"scale 1 rebound", "released"}));
}

TEST_F(NotchPressHoverControllerTest, PressGrowSettlesBackByItself)
{
    host.expand = Expand::click;
    press(100);
    take();
    // No release comes in this test: the growth after a click-style press lasts 0.25 and then
    // eases back, even though the button is still held.
    clock.advance(0.25);
    EXPECT_EQ(take(), QStringList {"scale 1 easeOut 0.25"});
}

TEST_F(NotchPressHoverControllerTest, TimersOfAGoneControllerDoNothing)
{
    auto transient = std::make_unique<NotchPressHoverController>(clock, host);
    host.controller = transient.get();
    transient->hoverChanged(true);
    // Destroyed while its hover timer is pending. The clock outlives it, so a callback that comes
    // due later must not touch the controller.
    transient.reset();
    // Back to the fixture's controller, because the fake would otherwise keep a pointer to the
    // destroyed one.
    host.controller = &controller;
    take();
    clock.advance(5);
    EXPECT_TRUE(take().isEmpty());
}

} // namespace
} // namespace larkspire
