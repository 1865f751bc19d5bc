/*
 * Feeds Focus changes to the manager and checks the active flag, mode identifier and mode name it
 * then holds. Changes come in either through report(), as direct reports, or through the desktop
 * switch, which has an effect only while monitoring is on. Tests move the fixture's clock by hand,
 * because an ended mode stays named for a while and its clearing depends on time.
 */
#include "FocusTestSupport.h"

namespace larkspire {
namespace {

class DoNotDisturbManagerTest : public testing::DoNotDisturbManagerFixture {
protected:
    // Packs the three values into one tuple, so a single comparison catches a mismatch in any of
    // them.
    std::tuple<bool, QString, QString> state() const
    {
        return {manager.isDoNotDisturbActive(), manager.currentFocusModeIdentifier(), manager.currentFocusModeName()};
    }
};

TEST_F(DoNotDisturbManagerTest, StartsOffAndClear)
{
    EXPECT_EQ(state(), std::make_tuple(false, QString(), QString()));
}

struct MergeCase {
    const char* name;
    // std::nullopt is a report without that field.
    std::optional<const char*> identifier;
    std::optional<const char*> modeName;
    bool expectedActive;
    const char* expectedIdentifier;
    const char* expectedName;
};

// Mixes in only WithParamInterface, since the fixture already brings its own test base and
// TestWithParam would add a second one.
class DoNotDisturbMergeTest : public DoNotDisturbManagerTest, public ::testing::WithParamInterface<MergeCase> { };

TEST_P(DoNotDisturbMergeTest, NormalisesTheReportAndNamesTheMode)
{
    report(testing::optionalText(GetParam().identifier), testing::optionalText(GetParam().modeName), true);
    EXPECT_EQ(state(),
        std::make_tuple(GetParam().expectedActive, QString::fromUtf8(GetParam().expectedIdentifier),
            QString::fromUtf8(GetParam().expectedName)))
        << GetParam().name;
}

// Reports are trimmed and compared without case: the padded upper-case generic identifier turns
// Focus on but names no mode. A name alone can supply the identifier, as "  sleep-mode " does. An
// unknown name such as "Gym" is kept with the custom identifier, while one shaped like an
// identifier is shown as "Focus".
INSTANTIATE_TEST_SUITE_P(Table, DoNotDisturbMergeTest,
    ::testing::Values(MergeCase {"generic identifier", " COM.APPLE.FOCUS ", std::nullopt, true, "", ""},
        MergeCase {"work", "com.apple.focus.work", std::nullopt, true, "com.apple.focus.work", "Work"},
        MergeCase {"sleep alias", std::nullopt, "  sleep-mode ", true, "com.apple.focus.sleep", "Sleep"},
        MergeCase {"reduce interruptions", std::nullopt, "reduce interruptions", true,
            "com.apple.focus.reduce-interruptions", "Reduce Interr."},
        MergeCase {"own mode", std::nullopt, "Gym", true, "com.apple.focus.custom", "Gym"},
        MergeCase {
            "own mode like an identifier", std::nullopt, "com.example.mode", true, "com.apple.focus.custom", "Focus"},
        MergeCase {"desktop switch", "com.apple.donotdisturb.mode", std::nullopt, true, "com.apple.donotdisturb.mode",
            "Do Not Disturb"}));

TEST_F(DoNotDisturbManagerTest, TheModeThatWasOnStaysNamedForTwoSecondsAfterFocusEnds)
{
    report(QStringLiteral("com.apple.focus.work"), std::nullopt, true);
    // The off report carries "Gaming", yet the mode that was on keeps its name.
    report(std::nullopt, QStringLiteral("Gaming"), false);
    EXPECT_EQ(state(), std::make_tuple(false, QStringLiteral("com.apple.focus.work"), QStringLiteral("Work")));
    clock.advance(1.9);
    EXPECT_EQ(manager.currentFocusModeName(), QStringLiteral("Work"));
    // Brings the total to 2.1 seconds, just past the linger; 1.9 was just short of it.
    clock.advance(0.2);
    EXPECT_EQ(state(), std::make_tuple(false, QString(), QString()));
}

TEST_F(DoNotDisturbManagerTest, TurningOnAgainWithinTheLingerKeepsThePreviousMode)
{
    report(QStringLiteral("com.apple.focus.work"), std::nullopt, true);
    report(std::nullopt, std::nullopt, false);
    clock.advance(1.0);
    report(std::nullopt, std::nullopt, true);
    // Runs well past the two seconds, so a clearing still pending from the off report would show
    // up here.
    clock.advance(5.0);
    EXPECT_EQ(state(), std::make_tuple(true, QStringLiteral("com.apple.focus.work"), QStringLiteral("Work")));
}

TEST_F(DoNotDisturbManagerTest, TheDesktopSwitchIsReportedAsDoNotDisturbWhileMonitoring)
{
    desktop.set(true);
    clock.runUntilIdle();
    EXPECT_FALSE(manager.isDoNotDisturbActive());

    manager.startMonitoring();
    EXPECT_TRUE(desktop.isStarted);
    // The switch is already on, but set() signals again regardless, which gives the monitoring
    // manager a change to act on.
    desktop.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(state(),
        std::make_tuple(true, QStringLiteral("com.apple.donotdisturb.mode"), QStringLiteral("Do Not Disturb")));

    // Stopping clears everything at once, without the linger.
    manager.stopMonitoring();
    EXPECT_FALSE(desktop.isStarted);
    clock.runUntilIdle();
    EXPECT_EQ(state(), std::make_tuple(false, QString(), QString()));
}

} // namespace
} // namespace larkspire
