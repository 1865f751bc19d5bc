/*
 * Checks a global shortcut end to end on a real X display: xdotool presses the keys, the hot key
 * module picks them up, and a notification from the container counts as one toggle. The stored
 * shortcut has to be in the defaults before monitoring starts. Presses are sent one at a time and
 * awaited, so a lost or doubled one shows in the count.
 */
#include "Features/KeyboardShortcuts/KeyboardShortcutsController.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsFeatureModule.h"

#include "App/AppContainer.h"
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TestDisplay.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

FeatureModuleList shortcutsModule()
{
    FeatureModuleList modules;
    // The module receives a factory for the real X11 hot keys, since a fake would leave the key
    // grab untested.
    modules.push_back(
        std::make_unique<KeyboardShortcutsFeatureModule>([] { return std::make_unique<X11GlobalHotKeys>(); }));
    return modules;
}

// The clipboard history's stored shortcut, pressed on the test session's
// keyboard with xdotool, reaches the history panel's toggle, whichever window
// is in front; other combinations stay with the desktop.
TEST(ClipboardHistoryShortcutDisplayTest, TheStoredShortcutTogglesTheHistoryPanel)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is missing";
    testing::InMemoryUserDefaults defaults;
    // Control-Shift-V.
    defaults.setValue(QStringLiteral("settings.shortcuts.clipboardHistory"), QStringLiteral("9:4608"));
    AppContainer container(defaults, false, std::nullopt, shortcutsModule());
    // A cast to a reference throws std::bad_cast if the first module is of another type.
    auto& module = dynamic_cast<KeyboardShortcutsFeatureModule&>(*container.features().modules().front());
    ASSERT_NE(module.controller(), nullptr);
    int toggles = 0;
    // Held in a variable so that the observation lasts for the whole test.
    const Subscription toggle = container.notifications().observe(
        QStringLiteral("LarkspireClipboardHistory"), nullptr, [&toggles](const Notification&) { ++toggles; });
    module.controller()->startMonitoring();
    EXPECT_TRUE(module.controller()->unavailable().isEmpty());

    // Sent first: if it toggled the panel too, the exact counts below would be off.
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+v")}));
    ASSERT_TRUE(QTest::qWaitFor([&toggles] { return toggles == 1; }, 10000));
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+v")}));
    ASSERT_TRUE(QTest::qWaitFor([&toggles] { return toggles == 2; }, 10000));

    module.controller()->stopMonitoring();
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+v")}));
    // An absence cannot be awaited, so a late toggle gets 300 ms to appear.
    QTest::qWait(300);
    EXPECT_EQ(toggles, 2);
}

} // namespace
} // namespace larkspire
