/*
 * Checks how TextInputSession remembers another program's window when text input begins and
 * returns it when input ends. begin() is told the window in front and whether it is ours; end() is
 * told whether we are active and how to ask if a window still exists.
 */
#include "App/TextInputSession.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const auto exists = [](TextInputSession::WindowId) { return true; };
const auto gone = [](TextInputSession::WindowId) { return false; };

TEST(TextInputSessionTest, RemembersAnotherProgramsWindowAndHandsItBackOnce)
{
    TextInputSession session;
    session.begin(0x400001, false);
    EXPECT_EQ(session.appBeforeTextInput(), 0x400001U);
    EXPECT_EQ(session.end(true, exists), 0x400001U);
    EXPECT_EQ(session.appBeforeTextInput(), std::nullopt);
    EXPECT_EQ(session.end(true, exists), std::nullopt);
}

TEST(TextInputSessionTest, OurOwnWindowInFrontKeepsTheOneBefore)
{
    TextInputSession session;
    session.begin(0x400001, false);
    // Taking over our own window here would make us hand focus back to ourselves.
    session.begin(0x800002, true);
    EXPECT_EQ(session.appBeforeTextInput(), 0x400001U);
}

TEST(TextInputSessionTest, NoWindowInFrontForgetsTheOneBefore)
{
    TextInputSession session;
    session.begin(0x400001, false);
    session.begin(std::nullopt, false);
    EXPECT_EQ(session.appBeforeTextInput(), std::nullopt);
}

TEST(TextInputSessionTest, ForgetsWithoutHandingBackWhenInactiveOrTheWindowIsGone)
{
    struct Case {
        bool weAreActive;
        bool stillExists;
    };
    // The missing fourth combination, both true, is the one that hands the window back.
    for (const Case c : {Case {false, true}, Case {true, false}, Case {false, false}}) {
        TextInputSession session;
        session.begin(0x400001, false);
        // The two lambdas have different types, so both are wrapped to give the conditional a
        // common one.
        EXPECT_EQ(
            session.end(c.weAreActive, c.stillExists ? std::function(exists) : std::function(gone)), std::nullopt);
        EXPECT_EQ(session.appBeforeTextInput(), std::nullopt);
    }
}

} // namespace
} // namespace larkspire
