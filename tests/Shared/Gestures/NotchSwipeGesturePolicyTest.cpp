#include "Shared/Gestures/NotchSwipeGesturePolicy.h"

#include "Core/Notch/NotchViewModelFixture.h"

namespace larkspire::testing {
namespace {

struct PolicyCase {
    const char* name;
    const char* liveID;
    bool expanded;
    bool hiddenForFullscreen;
    bool temporaryShown;
    bool homePagesScrollVertically;
    bool enabled;
};

class NotchSwipeGesturePolicyTest : public NotchViewModelFixture, public ::testing::WithParamInterface<PolicyCase> { };

TEST_P(NotchSwipeGesturePolicyTest, FollowsTheShownContent)
{
    const PolicyCase& param = GetParam();
    showLive(expandable(QString::fromLatin1(param.liveID)));
    if (param.temporaryShown) {
        showTemporary(item(QStringLiteral("volume")));
    }
    if (param.expanded) {
        expandNow();
        settle();
        ASSERT_TRUE(viewModel->isDisplayingExpandedLiveActivity());
    }
    viewModel->setActivityPresentationHidden(param.hiddenForFullscreen);
    EXPECT_EQ(NotchSwipeGesturePolicy::isEnabled(*viewModel, param.homePagesScrollVertically), param.enabled);
}

INSTANTIATE_TEST_SUITE_P(States, NotchSwipeGesturePolicyTest,
    ::testing::Values(PolicyCase {"Compact", "test.live", false, false, false, false, true},
        PolicyCase {"HiddenOverFullscreen", "test.live", false, true, false, false, false},
        PolicyCase {"HiddenOverFullscreenWithANotice", "test.live", false, true, true, false, true},
        PolicyCase {"ExpandedActivity", "test.live", true, false, false, false, true},
        PolicyCase {"ExpandedTray", "tray.active", true, false, false, false, false},
        PolicyCase {"CompactTray", "tray.active", false, false, false, false, true},
        PolicyCase {"ExpandedHomePagesSideways", "home.active", true, false, false, false, true},
        PolicyCase {"ExpandedHomePagesVertical", "home.active", true, false, false, true, false}),
    [](const ::testing::TestParamInfo<PolicyCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace larkspire::testing
