/*
 * Pins down how a key combination is stored as text, shown to the user and made from a key press.
 * A HotKey pairs a key code with a mask of modifiers, and the tests take it through each of these
 * forms. A fixed keyboard layout supplies characters and scan codes, so the results do not depend
 * on the keyboard of the machine.
 */
#include "Platform/HotKey.h"

#include "Support/FixedKeyboardLayout.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::FixedKeyboardLayout;

TEST(HotKeyTest, TheStorageFormIsTwoDecimalNumbersJoinedByAColon)
{
    // 768 is 0x300, which is commandKey 0x100 plus shiftKey 0x200.
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("40:768")), (HotKey {40, 0x300}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("+40:768")), (HotKey {40, 0x300}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("-0:256")), (HotKey {0, 0x100}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("40::768")), (HotKey {40, 0x300})) << "empty pieces are dropped";
    // A sign is accepted as long as the value is not negative: "-0" passes above while "-1" fails
    // here. 4294967296 is 2^32, one more than a 32-bit key code can hold.
    for (const char* text : {"", "40", "40:", ":768", "40:768:0", "forty:768", " 40:768", "40:-1", "4294967296:0"}) {
        EXPECT_EQ(HotKey::fromStorageValue(QString::fromLatin1(text)), std::nullopt) << text;
    }
    EXPECT_EQ((HotKey {49, 0x1100}).storageValue(), u"49:4352");
}

TEST(HotKeyTest, ModifiersShowAsTheirLinuxNamesInAFixedOrder)
{
    // 0x1B00 is control 0x1000, option 0x800, shift 0x200 and command 0x100 added up; the keypad
    // and group switch modifiers add no bits.
    EXPECT_EQ(HotKey::carbonModifiers(Qt::MetaModifier | Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier
                  | Qt::KeypadModifier | Qt::GroupSwitchModifier),
        0x1B00u);
    EXPECT_EQ(HotKey::carbonModifiers(Qt::MetaModifier), HotKey::commandKey);
    EXPECT_EQ(HotKey::carbonModifiers(Qt::AltModifier), HotKey::optionKey);
    EXPECT_EQ(HotKey::symbols(HotKey::commandKey | HotKey::shiftKey | HotKey::optionKey | HotKey::controlKey),
        u"Ctrl+Alt+Shift+Super+");
    EXPECT_EQ(HotKey::symbols(0), QString());
    const FixedKeyboardLayout layout;
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("9:4608"))->displayText(layout), u"Ctrl+Shift+V");
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("40:768"))->displayText(layout), u"Shift+Super+K");
    // Neither a table name nor a layout character exists for this code, so its number is shown
    // after a #.
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("70000:256"))->displayText(layout), u"Super+#70000");
}

TEST(HotKeyTest, KeysAreNamedByTheTableThenTheLayoutThenTheirNumber)
{
    FixedKeyboardLayout layout;
    // The sharp s becomes two letters in upper case, so a name taken from the layout can be longer
    // than the character it came from.
    layout.characters.insert(27, QStringLiteral("\u00DF"));
    const struct {
        quint32 keyCode;
        const char16_t* name;
    } cases[] = {{49, u"Space"}, {36, u"\u21A9"}, {53, u"\u238B"}, {122, u"F1"}, {90, u"F20"}, {0, u"A"}, {27, u"SS"},
        {200, u"#200"}};
    for (const auto& entry : cases) {
        EXPECT_EQ(HotKey::keyName(entry.keyCode, layout), QString::fromUtf16(entry.name)) << entry.keyCode;
    }
    EXPECT_EQ(HotKey::specialKeyNames().size(), 35);
    EXPECT_EQ(HotKey::functionKeyCodes().size(), 20);
    EXPECT_EQ(HotKey::modifierKeyCodes().size(), 10);
}

TEST(HotKeyTest, AKeyPressMakesACombinationWithCtrlAltOrSuperOrAsAFunctionKey)
{
    const FixedKeyboardLayout layout;
    // Qt::Key_unknown is passed each time, so the combination can only come from the scan code and
    // the modifiers. A scanCode of 0 means the one the layout has for keyCode; any other value
    // replaces it.
    const auto press = [&layout](quint32 keyCode, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0) {
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers,
            scanCode != 0 ? scanCode : FixedKeyboardLayout::scanCode(keyCode), 0, 0);
        return HotKey::fromKeyEvent(event, layout);
    };
    EXPECT_EQ(press(0, Qt::ShiftModifier), std::nullopt) << "Shift-A";
    EXPECT_EQ(press(0, Qt::NoModifier), std::nullopt) << "A";
    // Function keys are accepted with no modifier or with Shift alone, which is not enough for a
    // letter.
    EXPECT_EQ(press(96, Qt::NoModifier), (HotKey {96, 0})) << "F5";
    EXPECT_EQ(press(96, Qt::ShiftModifier), (HotKey {96, HotKey::shiftKey})) << "Shift-F5";
    EXPECT_EQ(press(0, Qt::MetaModifier), (HotKey {0, HotKey::commandKey})) << "Super-A";
    EXPECT_EQ(press(12, Qt::ControlModifier), (HotKey {12, HotKey::controlKey})) << "Ctrl-Q";
    EXPECT_EQ(press(55, Qt::MetaModifier), std::nullopt) << "Super alone";
    EXPECT_EQ(press(57, Qt::ControlModifier), std::nullopt) << "Caps Lock";
    // Key code 0 is the A key, so a failed lookup must give no value at all; a 0 would be taken
    // for Ctrl-A.
    EXPECT_EQ(press(0, Qt::ControlModifier, 250), std::nullopt) << "a key without a position";
}

} // namespace
} // namespace larkspire
