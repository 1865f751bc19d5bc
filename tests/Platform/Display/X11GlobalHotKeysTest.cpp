/*
 * Registers shortcuts, sends key presses through the X server with xdotool and compares the names
 * that the actions append to `pressed`. Presses arrive some time after xdotool returns, so a test
 * calls settle() before it looks at the list. The mapping test at the end needs no display and
 * checks the key and modifier tables directly.
 */
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Platform/Linux/X11KeyPositions.h"

#include "Support/TestDisplay.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// A failed assertion leaves only this function: the test is marked as failed but runs on.
void pressKeys(const QString& keys)
{
    ASSERT_TRUE(testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}))
        << keys.toStdString();
}

// The tests press key 9 as v and key 40 as k, with command as super and option as alt.
constexpr HotKey controlShiftV {9, HotKey::controlKey | HotKey::shiftKey};
constexpr HotKey commandOptionK {40, HotKey::commandKey | HotKey::optionKey};

// Global shortcuts as passive grabs on the test session's display, pressed with xdotool.
class X11GlobalHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is missing";
    }
    std::function<void()> recording(const char* name)
    {
        return [this, name] { pressed.append(QString::fromLatin1(name)); };
    }
    // Presses a key nothing takes, so every earlier press has arrived once it comes back.
    void settle()
    {
        // F1 stays registered afterwards, and its own entry is taken out of `pressed` so that
        // tests see only their shortcuts.
        ASSERT_TRUE(hotKeys.registerHotKey({122, 0}, recording("F1")));
        pressKeys(QStringLiteral("F1"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return pressed.contains(u"F1"); }, 10000));
        pressed.removeAll(QStringLiteral("F1"));
    }

    X11GlobalHotKeys hotKeys;
    QStringList pressed;
};

TEST_F(X11GlobalHotKeysTest, OnlyTheRegisteredCombinationsRunTheirActions)
{
    ASSERT_TRUE(hotKeys.registerHotKey(controlShiftV, recording("history")));
    ASSERT_TRUE(hotKeys.registerHotKey(commandOptionK, recording("notch")));
    pressKeys(QStringLiteral("ctrl+shift+v"));
    // This press and alt+k each lack one modifier of a registered shortcut, so two of the four
    // presses run an action.
    pressKeys(QStringLiteral("ctrl+v"));
    pressKeys(QStringLiteral("super+alt+k"));
    pressKeys(QStringLiteral("alt+k"));
    settle();
    EXPECT_EQ(pressed, (QStringList {u"history"_s, u"notch"_s}));
}

TEST_F(X11GlobalHotKeysTest, CapsLockLeavesAPressWhatItIs)
{
    ASSERT_TRUE(hotKeys.registerHotKey(controlShiftV, recording("history")));
    // A passive grab matches the exact modifier state, and Caps Lock adds a bit to it. The second
    // press below turns the lock off again for the tests that follow.
    pressKeys(QStringLiteral("Caps_Lock"));
    pressKeys(QStringLiteral("ctrl+shift+v"));
    pressKeys(QStringLiteral("Caps_Lock"));
    settle();
    EXPECT_EQ(pressed, QStringList {u"history"_s});
}

TEST_F(X11GlobalHotKeysTest, ACombinationAnotherClientHoldsIsRefusedAndUnregisteringFreesOurs)
{
    {
        // A second instance stands for another program, and the server refuses a combination that
        // a different client has grabbed. The end of this block destroys it, which lets the same
        // registration succeed below.
        X11GlobalHotKeys otherClient;
        ASSERT_TRUE(otherClient.registerHotKey(controlShiftV, [] { }));
        EXPECT_FALSE(hotKeys.registerHotKey(controlShiftV, recording("history")));
    }
    ASSERT_TRUE(hotKeys.registerHotKey(controlShiftV, recording("history")));

    hotKeys.unregisterAll();
    pressKeys(QStringLiteral("ctrl+shift+v"));
    // settle() registers F1 after unregisterAll(), so F1 is still heard. Its arrival shows that
    // the earlier press was delivered and ran nothing.
    settle();
    EXPECT_TRUE(pressed.isEmpty());
    X11GlobalHotKeys otherClient;
    EXPECT_TRUE(otherClient.registerHotKey(controlShiftV, [] { })) << "the combination was given back";
}

TEST(X11GlobalHotKeysMappingTest, KeyPositionsAndModifiersMapToX)
{
    // The ANSI positions of A, Space, F1, the up arrow and left Control, on Linux's key numbering.
    const std::pair<quint32, xcb_keycode_t> positions[] {{0, 38}, {49, 65}, {122, 67}, {126, 111}, {59, 37}};
    // X keycodes are Linux key numbers plus 8: A is 30 there and 38 here. Both directions are
    // checked, so a pair that maps only one way fails.
    for (const auto& [position, keycode] : positions) {
        EXPECT_EQ(X11KeyPositions::keycode(position), keycode) << position;
        EXPECT_EQ(X11KeyPositions::keyCode(keycode), position) << keycode;
    }
    EXPECT_EQ(X11KeyPositions::keycode(10), std::nullopt) << "the ISO section key has no fixed position";
    EXPECT_EQ(X11KeyPositions::keycode(70000), std::nullopt);
    EXPECT_EQ(X11KeyPositions::keyCode(7), std::nullopt) << "below the first X keycode";
    EXPECT_EQ(
        X11GlobalHotKeys::modifierMask(HotKey::commandKey | HotKey::shiftKey), XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT);
    EXPECT_EQ(
        X11GlobalHotKeys::modifierMask(HotKey::optionKey | HotKey::controlKey), XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL);
}

} // namespace
} // namespace larkspire
