/*
 * Brings a view model into one state per case and asks the policy whether swipes are enabled. The
 * answer follows what is on show: content can refuse swipes only while it is expanded, and a
 * hidden activity blocks them unless a temporary notice is up.
 */
#include "Shared/Gestures/NotchSwipeGesturePolicy.h"

#include "Core/Notch/NotchViewModelFixture.h"

namespace larkspire::testing {
namespace {

// Content whose expanded view may need the vertical travel: a file tray
// (always) or a pager (only while its pages scroll vertically).
enum class ExpandedTravel { free, needed, neededWhenPagingVertically };

// The rows below are positional, so the five flags must stay in this order, with the expected
// answer last.
struct PolicyCase {
    const char* name;
    ExpandedTravel travel;
    bool expanded;
    bool hiddenForFullscreen;
    bool temporaryShown;
    bool pagesScrollVertically;
    bool enabled;
};

class NotchSwipeGesturePolicyTest : public NotchViewModelFixture, public ::testing::WithParamInterface<PolicyCase> {
protected:
    // Read by the content's callback whenever it is asked, not when the content is made.
    bool pagesScrollVertically = false;
};

TEST_P(NotchSwipeGesturePolicyTest, FollowsTheShownContent)
{
    const PolicyCase& param = GetParam();
    TestContentOptions options {.id = QStringLiteral("test.live"), .isExpandable = true};
    if (param.travel == ExpandedTravel::needed) {
        options.allowsSwipeGesturesWhileExpanded = [] { return false; };
    } else if (param.travel == ExpandedTravel::neededWhenPagingVertically) {
        // Captures the fixture and not the flag's value, so the setting made just before the
        // policy is asked takes effect.
        options.allowsSwipeGesturesWhileExpanded = [this] { return !pagesScrollVertically; };
    }
    showLive(makeContent(options));
    if (param.temporaryShown) {
        showTemporary(item(QStringLiteral("volume")));
    }
    if (param.expanded) {
        expandNow();
        settle();
        // Stops the case if the expansion did not happen. A tray left compact would allow swipes
        // and give a misleading failure.
        ASSERT_TRUE(viewModel->isDisplayingExpandedLiveActivity());
    }
    viewModel->setActivityPresentationHidden(param.hiddenForFullscreen);
    pagesScrollVertically = param.pagesScrollVertically;
    EXPECT_EQ(NotchSwipeGesturePolicy::isEnabled(*viewModel), param.enabled);
}

// The tray appears twice with the same content: expanded it refuses swipes, compact it allows
// them. The expanded pager differs only in its scroll direction, and that alone turns the answer
// around.
INSTANTIATE_TEST_SUITE_P(States, NotchSwipeGesturePolicyTest,
    ::testing::Values(PolicyCase {"Compact", ExpandedTravel::free, false, false, false, false, true},
        PolicyCase {"HiddenOverFullscreen", ExpandedTravel::free, false, true, false, false, false},
        PolicyCase {"HiddenOverFullscreenWithANotice", ExpandedTravel::free, false, true, true, false, true},
        PolicyCase {"ExpandedActivity", ExpandedTravel::free, true, false, false, false, true},
        PolicyCase {"ExpandedTray", ExpandedTravel::needed, true, false, false, false, false},
        PolicyCase {"CompactTray", ExpandedTravel::needed, false, false, false, false, true},
        PolicyCase {
            "ExpandedPagerSideways", ExpandedTravel::neededWhenPagingVertically, true, false, false, false, true},
        PolicyCase {
            "ExpandedPagerVertical", ExpandedTravel::neededWhenPagingVertically, true, false, false, true, false}),
    [](const ::testing::TestParamInfo<PolicyCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace larkspire::testing
