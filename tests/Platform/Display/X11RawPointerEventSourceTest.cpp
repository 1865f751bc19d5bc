/*
 * Checks that raw pointer events caused by another client, here the xdotool program, come out as
 * Qt signals of the source. Each test starts the source for some kinds of event, injects clicks or
 * motion, and waits on signal spies because the events arrive asynchronously.
 */
#include "Platform/Linux/X11RawPointerEventSource.h"

#include "Support/TestDisplay.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using Kind = GlobalPointerEventSource::Kind;

bool xdotool(const QStringList& arguments)
{
    return TestDisplay::run(QStringLiteral("xdotool"), arguments);
}

class X11RawPointerEventSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason(); }
};

TEST_F(X11RawPointerEventSourceTest, ReportsButtonsOfOtherClientsButNotTheScrollWheel)
{
    X11RawPointerEventSource source;
    QSignalSpy presses(&source, &GlobalPointerEventSource::buttonPressed);
    QSignalSpy releases(&source, &GlobalPointerEventSource::buttonReleased);
    ASSERT_TRUE(source.start(Kind::buttonPress | Kind::buttonRelease));

    // X numbers the buttons 1 left, 2 middle, 3 right and 4 wheel up, so these four clicks must
    // give three presses: right, left, other. The wheel goes first, so if it were reported it
    // would take index 0 and shift the rest.
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("4"), QStringLiteral("click"), QStringLiteral("3"),
        QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("click"), QStringLiteral("2")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return presses.count() == 3 && releases.count() == 3; }));
    EXPECT_EQ(presses.at(0).at(0).value<PointerButton>(), PointerButton::right);
    EXPECT_EQ(presses.at(1).at(0).value<PointerButton>(), PointerButton::left);
    EXPECT_EQ(presses.at(2).at(0).value<PointerButton>(), PointerButton::other);
}

TEST_F(X11RawPointerEventSourceTest, ReportsMotionOnlyWhenAskedAndNothingAfterStop)
{
    X11RawPointerEventSource source;
    QSignalSpy moves(&source, &GlobalPointerEventSource::pointerMoved);
    QSignalSpy presses(&source, &GlobalPointerEventSource::buttonPressed);
    ASSERT_TRUE(source.start(Kind::buttonPress));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("60"),
        QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return presses.count() == 1; }));
    // The motion was sent before the click, so with the press already here a reported motion would
    // have been counted too.
    EXPECT_EQ(moves.count(), 0);

    // Called while the source is still running, so the kinds change without a stop in between.
    ASSERT_TRUE(source.start(Kind::motion));
    ASSERT_TRUE(xdotool(
        {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("30"), QStringLiteral("20")}));
    // One move may be reported in several steps, so no exact count is expected.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return moves.count() >= 1; }));

    source.stop();
    EXPECT_FALSE(source.isRunning());
    presses.clear();
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // The press after stop is read and dropped; a later start sees only new presses.
    ASSERT_TRUE(source.start(Kind::buttonPress));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return presses.count() == 1; }));
    // Button 1 was clicked while stopped and button 3 after the restart; a leaked press would put
    // left at index 0.
    EXPECT_EQ(presses.at(0).at(0).value<PointerButton>(), PointerButton::right);
}

} // namespace
} // namespace larkspire
