/*
 * Checks how screens are listed, chosen and measured, using a provider whose screens, primary
 * display, pointer and focused window are set by hand. The tests change the provider after
 * NotchScreens was built and then query it, so answers have to follow the provider's current
 * state. Choices are made from a location, an optional display UUID and an auto-switch flag; the
 * lock screen has its own order of preference. Measurements yield the screen's width, its top
 * inset and, if there is one, the camera housing's size.
 */
#include "Shared/Screens/NotchScreens.h"

#include "Platform/FixedScreenProvider.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The UUID is derived from the id, so tests can name a screen by either; an empty name becomes
// "Screen" and the id.
ScreenDescription screen(quint32 id, QRectF frame, QString name = {}, bool builtIn = false)
{
    ScreenDescription description;
    description.displayID = id;
    description.displayUUID = QStringLiteral("UUID-%1").arg(id);
    description.name = name.isEmpty() ? QStringLiteral("Screen %1").arg(id) : name;
    description.isBuiltIn = builtIn;
    description.frame = frame;
    return description;
}

// A 1512-point panel with a 180 × 32 camera housing in the middle of its top edge.
ScreenDescription notchedPanel(quint32 id)
{
    auto panel = screen(id, {0, 0, 1512, 982}, QStringLiteral("Built-in Display"), true);
    panel.topSafeAreaInset = 32;
    // The housing is the gap between the two areas: 846 - 666 = 180 points wide.
    panel.auxiliaryTopLeftArea = QRectF(0, 0, 666, 32);
    panel.auxiliaryTopRightArea = QRectF(846, 0, 666, 32);
    return panel;
}

// Auto-switch is on and no display is named, so a test of the strict behaviour has to build its
// own preferences.
NotchScreenSelectionPreferences at(NotchDisplayLocation location)
{
    return {location, std::nullopt, true};
}

class NotchScreensTest : public ::testing::Test {
protected:
    QList<quint32> optionIDs()
    {
        QList<quint32> ids;
        for (const auto& option : screens.availableNotchDisplays(provider.primaryDisplayID())) {
            ids.append(*option.displayID);
        }
        return ids;
    }

    // Members are constructed in this order and destroyed in reverse: the defaults need the
    // folder's path, and the screens need both the provider and the defaults.
    testing::TemporaryFolder folder;
    FileUserDefaults defaults {folder.file(QStringLiteral("defaults.json")), {}};
    FixedScreenProvider provider;
    NotchScreens screens {provider, defaults};
};

TEST_F(NotchScreensTest, DisplayOptionsSortMainBuiltInLeftLowerThenName)
{
    // Screen 1 leads as the primary although its left edge is at 2000, and 3 follows as built-in
    // although it is furthest right. The rest go by left edge: 4 at -1000, then 2 at 0.
    provider.setScreens({screen(1, {2000, 0, 1000, 800}), screen(2, {0, 0, 1000, 800}),
        screen(3, {3000, 0, 1000, 800}, {}, true), screen(4, {-1000, 0, 1000, 800})});
    provider.setPrimaryDisplayID(1);
    EXPECT_EQ(optionIDs(), (QList<quint32> {1, 3, 4, 2}));

    // Equal left edges: the lower screen (further down) first; equal frames: by name, ignoring case.
    provider.setScreens({screen(1, {0, -800, 1000, 800}), screen(2, {0, 0, 1000, 800}),
        screen(3, {0, 0, 1000, 800}, QStringLiteral("beta")), screen(4, {0, 0, 1000, 800}, QStringLiteral("Alpha"))});
    // With no primary and no built-in screen, position decides: the tops at 0 come before the one
    // at -800, which puts screen 1 last. The other three share a frame and sort as Alpha, beta,
    // Screen 2.
    provider.setPrimaryDisplayID(std::nullopt);
    EXPECT_EQ(optionIDs(), (QList<quint32> {4, 3, 2, 1}));
}

TEST_F(NotchScreensTest, ServesTheDisplaySettingsAsTheirCatalog)
{
    provider.setScreens({screen(1, {0, 0, 1000, 800}), screen(2, {1000, 0, 1000, 800}, {}, true)});
    provider.setPrimaryDisplayID(1);
    // Calls through the base type check that the settings can work with the interface alone.
    const NotchDisplayCatalog& catalog = screens;
    EXPECT_EQ(catalog.primaryDisplayID(), 1u);
    EXPECT_EQ(catalog.availableNotchDisplays(catalog.primaryDisplayID()).size(), 2);
    EXPECT_EQ(catalog.preferredNotchDisplay(at(NotchDisplayLocation::builtIn))->displayID, 2u);
}

TEST_F(NotchScreensTest, OptionsCarryTheScreensIdentity)
{
    auto external = screen(7, {0, 0, 1920, 1080}, QStringLiteral("DELL U2720Q"));
    // The lower-case UUID has to come out in upper case in the option.
    external.displayUUID = QStringLiteral("ab-cd");
    provider.setScreens({external});
    const auto options = screens.availableNotchDisplays(7);
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options[0],
        (NotchDisplayOption {
            QStringLiteral("AB-CD"), 7, QStringLiteral("DELL U2720Q"), false, true, true, QRectF(0, 0, 1920, 1080)}));
}

TEST_F(NotchScreensTest, ScreensWithoutIdentityAreSkipped)
{
    auto anonymous = screen(1, {0, 0, 1000, 800});
    anonymous.displayUUID.reset();
    auto unnumbered = screen(2, {1000, 0, 1000, 800});
    unnumbered.displayID.reset();
    provider.setScreens({anonymous, unnumbered, screen(3, {2000, 0, 1000, 800})});
    // The primary display is one of the skipped screens, so the main location has to settle on
    // screen 3, the only one left.
    provider.setPrimaryDisplayID(1);
    EXPECT_EQ(optionIDs(), (QList<quint32> {3}));
    EXPECT_EQ(screens.preferredNotchScreen(at(NotchDisplayLocation::main))->displayID, 3u);
}

TEST_F(NotchScreensTest, ClosedBuiltInPanelYieldsNothingForBuiltIn)
{
    provider.setScreens({screen(1, {0, 0, 1920, 1080}), screen(2, {1920, 0, 2560, 1440})});
    provider.setPrimaryDisplayID(2);
    // Auto-switch is on here, yet the built-in location does not fall back to the primary screen,
    // unlike the specific and pointer locations.
    EXPECT_FALSE(screens.preferredNotchScreen(at(NotchDisplayLocation::builtIn)));
    EXPECT_FALSE(screens.preferredNotchDisplay(at(NotchDisplayLocation::builtIn)));
    EXPECT_EQ(screens.preferredNotchScreen(at(NotchDisplayLocation::main))->displayID, 2u);
    EXPECT_EQ(screens.preferredNotchDisplay(at(NotchDisplayLocation::main))->displayID, 2u);
}

TEST_F(NotchScreensTest, SpecificDisplayAndPointerChoice)
{
    provider.setScreens({screen(1, {0, 0, 1000, 800}), screen(2, {1000, 0, 1000, 800})});
    provider.setPrimaryDisplayID(1);
    // The UUID is given in lower case while the screen has "UUID-2", so the match must ignore
    // case.
    NotchScreenSelectionPreferences specific {NotchDisplayLocation::specific, QStringLiteral("uuid-2"), false};
    EXPECT_EQ(screens.preferredNotchScreen(specific)->displayID, 2u);
    // No screen has this UUID. With auto-switch off that gives nothing; turning it on below gives
    // the primary screen instead.
    specific.preferredDisplayUUID = QStringLiteral("UUID-9");
    EXPECT_FALSE(screens.preferredNotchScreen(specific));
    EXPECT_FALSE(screens.preferredNotchDisplay(specific));
    specific.isAutoSwitchEnabled = true;
    EXPECT_EQ(screens.preferredNotchScreen(specific)->displayID, 1u);

    provider.setPointerLocation(QPointF(1000, 10)); // on the shared edge: the right-hand screen
    EXPECT_EQ(screens.screenWithMouse()->displayID, 2u);
    EXPECT_EQ(screens.preferredNotchScreen(at(NotchDisplayLocation::pointer))->displayID, 2u);
    // The screens end at x = 2000, so no screen holds the pointer and the pointer location falls
    // back to the primary.
    provider.setPointerLocation(QPointF(5000, 10));
    EXPECT_FALSE(screens.screenWithMouse());
    EXPECT_EQ(screens.preferredNotchScreen(at(NotchDisplayLocation::pointer))->displayID, 1u);
}

TEST_F(NotchScreensTest, NoScreensGiveNoScreenAndNoMetrics)
{
    // Auto-switch is on for each location, but without screens there is nothing to fall back on.
    for (const auto location : allCases<NotchDisplayLocation>()) {
        EXPECT_FALSE(screens.preferredNotchScreen(at(location)));
        EXPECT_FALSE(screens.preferredNotchDisplay(at(location)));
        EXPECT_FALSE(screens.metrics(at(location)));
    }
    EXPECT_FALSE(screens.preferredLockScreen());
}

TEST_F(NotchScreensTest, NotchedScreenMeasuresItsHousing)
{
    provider.setScreens({notchedPanel(1)});
    const auto metrics = screens.metrics(at(NotchDisplayLocation::main));
    ASSERT_TRUE(metrics);
    EXPECT_EQ(*metrics, (NotchScreenMetrics {1512, 32, QSizeF(180, 32)}));
}

TEST_F(NotchScreensTest, ScreensWithoutAPositiveHousingWidthReportNone)
{
    // Both areas now meet at x = 756, so the gap is 0. The housing is dropped but the inset of 32
    // stays.
    auto covered = notchedPanel(1);
    covered.auxiliaryTopRightArea = QRectF(756, 0, 756, 32);
    covered.auxiliaryTopLeftArea = QRectF(0, 0, 756, 32);
    provider.setScreens({covered});
    EXPECT_EQ(*screens.metrics(at(NotchDisplayLocation::main)), (NotchScreenMetrics {1512, 32, std::nullopt}));

    // With only one area known, the gap cannot be measured, which also reports no housing.
    auto oneSided = notchedPanel(1);
    oneSided.auxiliaryTopRightArea.reset();
    provider.setScreens({oneSided});
    EXPECT_EQ(*screens.metrics(at(NotchDisplayLocation::main)), (NotchScreenMetrics {1512, 32, std::nullopt}));

    provider.setScreens({screen(2, {0, 0, 1920, 1080})});
    EXPECT_EQ(*screens.metrics(at(NotchDisplayLocation::main)), (NotchScreenMetrics {1920, 0, std::nullopt}));
}

TEST_F(NotchScreensTest, SimulationArgumentMakesEveryScreenNotchLess)
{
    FileUserDefaults launched(folder.file(QStringLiteral("launched.json")),
        {QStringLiteral("larkspire"), QStringLiteral("-LarkspireSimulateNoNotch"), QStringLiteral("YES")});
    // This shares the provider with the fixture's screens, so one panel can be measured with and
    // without the simulation.
    NotchScreens simulated(provider, launched);
    provider.setScreens({notchedPanel(1)});
    EXPECT_TRUE(simulated.simulatesDisplayWithoutNotch());
    EXPECT_EQ(*simulated.metrics(at(NotchDisplayLocation::main)), (NotchScreenMetrics {1512, 0, std::nullopt}));

    // The same key stored as a preference does nothing.
    defaults.setValue(QStringLiteral("LarkspireSimulateNoNotch"), true);
    // The fixture's defaults were built without launch arguments, so they hold the key only as a
    // stored value.
    EXPECT_FALSE(screens.simulatesDisplayWithoutNotch());
    EXPECT_TRUE(screens.metrics(at(NotchDisplayLocation::main))->notchSize);

    // The argument's value counts, not its mere presence.
    FileUserDefaults declined(folder.file(QStringLiteral("declined.json")),
        {QStringLiteral("-LarkspireSimulateNoNotch"), QStringLiteral("NO")});
    EXPECT_FALSE(NotchScreens(provider, declined).simulatesDisplayWithoutNotch());
}

TEST_F(NotchScreensTest, LockScreenPrefersBuiltInThenFocusThenPointerThenFirst)
{
    // Screen 3 wins as built-in even though the focused window is on screen 2.
    provider.setScreens(
        {screen(1, {0, 0, 1000, 800}), screen(2, {1000, 0, 1000, 800}), screen(3, {2000, 0, 1000, 800}, {}, true)});
    provider.setFocusedWindowDisplayID(2);
    EXPECT_EQ(screens.preferredLockScreen()->displayID, 3u);
    provider.setScreens({screen(1, {0, 0, 1000, 800}), screen(2, {1000, 0, 1000, 800})});
    EXPECT_EQ(screens.preferredLockScreen()->displayID, 2u);
    // With the focus gone, the pointer at x = 1500 lies within screen 2, which spans 1000 to 2000.
    // Once the pointer is gone too, the first screen in the list is taken.
    provider.setFocusedWindowDisplayID(std::nullopt);
    provider.setPointerLocation(QPointF(1500, 300));
    EXPECT_EQ(screens.preferredLockScreen()->displayID, 2u);
    provider.setPointerLocation(std::nullopt);
    EXPECT_EQ(screens.preferredLockScreen()->displayID, 1u);
}

} // namespace
} // namespace larkspire
