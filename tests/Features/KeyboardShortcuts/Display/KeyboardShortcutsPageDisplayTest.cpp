/*
 * Records a shortcut in the real settings window of a launched program, with pointer clicks and
 * key presses sent through the X server. The page is read through its named QML items, and the
 * results are checked in the store, in the stored defaults and by a second hot key client that
 * tries to grab the same combinations. The single test is one long sequence in which each
 * recording starts from the message and the layout the one before it left.
 */
#include "Features/KeyboardShortcuts/KeyboardShortcutsFeatureModule.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsStore.h"

#include "App/Display/LaunchedNotchDelegate.h"
#include "App/SettingsWindowController.h"
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The Keyboard Shortcuts page of the program's settings window, used with the
// test session's pointer and keyboard.
class KeyboardShortcutsPageDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_TRUE(launched.launch());
    }
    // The test switches the display to a German layout, which would outlast it; this also runs
    // when an assertion ends the test halfway.
    void TearDown() override
    {
        testing::TestDisplay::run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    }
    // Looks the feature up by type, so its place in the module list does not matter. The reference
    // belongs to the module and is valid as long as the launched program.
    KeyboardShortcutsStore& store()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* shortcuts = dynamic_cast<KeyboardShortcutsFeatureModule*>(module.get())) {
                return *shortcuts->store();
            }
        }
        throw std::logic_error("the program has no shortcuts feature");
    }
    SettingsWindowController& settings() { return launched.delegate().settingsWindowController(); }
    // Item names such as rowCaption and recordLabel repeat from row to row, so they are searched
    // for within one row; without a parent the search covers the whole page.
    QQuickItem* item(const QString& name, QQuickItem* within = nullptr)
    {
        QQuickItem* root = within != nullptr ? within : settings().window()->rootObject();
        return testing::findItem(root, name);
    }
    // A row that is not there gives an empty text, which lets a waitUntil around this go on
    // polling.
    QString caption(const char* action)
    {
        QQuickItem* row = item(QStringLiteral("settings.shortcuts.") + QLatin1String(action));
        return row != nullptr ? item(QStringLiteral("rowCaption"), row)->property("text").toString() : QString();
    }
    QString label(const char* action)
    {
        QQuickItem* row = item(QStringLiteral("settings.shortcuts.") + QLatin1String(action));
        return row != nullptr ? item(QStringLiteral("recordLabel"), row)->property("text").toString() : QString();
    }
    bool clickRecordButton(const char* action)
    {
        QQuickItem* button
            = item(QStringLiteral("recordButton"), item(QStringLiteral("settings.shortcuts.") + QLatin1String(action)));
        if (button == nullptr) {
            return false;
        }
        // The pointer needs screen coordinates, so the button's centre goes from the item to the
        // scene and from there to the screen. In a button 80 wide and 24 high the starting point
        // is (40, 12).
        const QPoint centre = settings().window()->mapToGlobal(
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        return testing::TestDisplay::clickOn(settings().window()->winId(), centre);
    }
    static bool press(const char* keys)
    {
        return testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)});
    }

    testing::LaunchedNotchDelegate launched;
};

// Follows openNotch through a reserved combination, Escape, a reserved key under another layout, a
// combination another action has, and at last one that is accepted.
TEST_F(KeyboardShortcutsPageDisplayTest, RecordingTakesTheKeysFromEverythingElseAndStoresWhatItAccepts)
{
    // Gives the program a grab that recording has to release, and later a combination that
    // openNotch must be refused.
    store().set(HotKey {9, HotKey::controlKey | HotKey::shiftKey}, ShortcutAction::clipboardHistory);
    settings().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("shortcuts")));
    // The window is placed once more when the window manager has framed it: a click aimed before lands elsewhere.
    // It is then centred across the screen and down the part of it below the notch, a few dozen points tall.
    ASSERT_TRUE(waitUntil([&] {
        // Frame margins are null until the window manager has framed the window. The position,
        // with 2 points of play across and 0 to 40 down, shows that the last move is over, and the
        // root item shows that the page has loaded.
        const QWindow* window = settings().window();
        const QPoint offCentre = window->frameGeometry().center() - window->screen()->availableGeometry().center();
        return window->isExposed() && !window->frameMargins().isNull() && std::abs(offCentre.x()) <= 2
            && offCentre.y() >= 0 && offCentre.y() <= 40 && item(u"settings.shortcuts.root"_s);
    }));
    EXPECT_EQ(label("clipboardHistory"), u"Ctrl+Shift+V");
    EXPECT_EQ(label("openNotch"), u"Record Shortcut");
    EXPECT_EQ(caption("openNotch"), u"Open or close the notch.");

    ASSERT_TRUE(clickRecordButton("openNotch"));
    ASSERT_TRUE(waitUntil([&] { return store().isRecording.value(); }));
    EXPECT_EQ(label("openNotch"), u"Type Shortcut\u2026");
    {
        // The block ends this client before the recording ends, because the program wants the same
        // combination back then.
        X11GlobalHotKeys otherClient;
        EXPECT_TRUE(otherClient.registerHotKey({9, HotKey::controlKey | HotKey::shiftKey}, [] { }))
            << "no grab of the program is left while it records";
    }

    ASSERT_TRUE(press("ctrl+q"));
    EXPECT_TRUE(waitUntil([&] {
        return caption("openNotch") == u"Other programs use this shortcut for a common command.";
    })) << caption("openNotch").toStdString();
    EXPECT_TRUE(store().isRecording.value()) << "a refused combination keeps recording, and nothing quit";

    ASSERT_TRUE(press("Escape"));
    ASSERT_TRUE(waitUntil([&] { return !store().isRecording.value(); }));
    EXPECT_EQ(caption("openNotch"), u"Other programs use this shortcut for a common command.")
        << "the refusal stays after Escape";

    // Under a German layout the key at Z's place types Y, and Control with it stays a common command.
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("de")}));
    // The program learns of the new layout through the X server, after setxkbmap has returned. A
    // press sent before that could still be judged by the US names.
    ASSERT_TRUE(waitUntil([&] { return HotKey::keyName(6, store().layout()) == u"Y"; }));
    ASSERT_TRUE(clickRecordButton("openNotch"));
    ASSERT_TRUE(waitUntil([&] { return store().isRecording.value(); }));
    EXPECT_EQ(caption("openNotch"), u"Open or close the notch.") << "a new recording clears the message";
    ASSERT_TRUE(press("ctrl+y"));
    EXPECT_TRUE(
        waitUntil([&] { return caption("openNotch") == u"Other programs use this shortcut for a common command."; }));
    // The program has released its grab on this combination while recording, so the refusal comes
    // from the stored shortcuts and not from X.
    ASSERT_TRUE(press("ctrl+shift+v"));
    EXPECT_TRUE(waitUntil([&] { return caption("openNotch") == u"Already used by Clipboard History."; }))
        << caption("openNotch").toStdString();

    ASSERT_TRUE(press("ctrl+alt+k"));
    ASSERT_TRUE(waitUntil([&] { return !store().isRecording.value(); }));
    EXPECT_EQ(store().shortcut(ShortcutAction::openNotch), (HotKey {40, HotKey::controlKey | HotKey::optionKey}));
    // 6144 is 4096 for Control plus 2048 for Alt, and 40 is the K key.
    EXPECT_EQ(launched.defaults().storedValue(u"settings.shortcuts.openNotch"_s), QVariant(u"40:6144"_s));
    EXPECT_EQ(label("openNotch"), u"Ctrl+Alt+K");
    EXPECT_EQ(caption("openNotch"), u"Open or close the notch.");
    {
        // A refused grab shows that the program really registered the new shortcut when recording
        // ended, beyond having stored it.
        X11GlobalHotKeys otherClient;
        EXPECT_FALSE(otherClient.registerHotKey({40, HotKey::controlKey | HotKey::optionKey}, [] { }))
            << "the recorded shortcut is the program's now";
    }
}

} // namespace
} // namespace larkspire
