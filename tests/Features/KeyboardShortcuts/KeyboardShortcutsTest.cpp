#include "Features/KeyboardShortcuts/KeyboardShortcutsController.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsStore.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

// Hot keys that refuse the combinations listed in `taken` and press on request.
class FakeGlobalHotKeys final : public GlobalHotKeys {
public:
    bool registerHotKey(const HotKey& hotKey, std::function<void()> action) override
    {
        if (taken.contains(hotKey.storageValue())) {
            return false;
        }
        registered.insert(hotKey.storageValue(), std::move(action));
        return true;
    }
    void unregisterAll() override { registered.clear(); }
    void press(const QString& storageValue) const
    {
        if (const auto found = registered.constFind(storageValue); found != registered.constEnd()) {
            (*found)();
        }
    }

    QStringList taken;
    QHash<QString, std::function<void()>> registered;
};

class KeyboardShortcutsTest : public ::testing::Test {
protected:
    InMemoryUserDefaults defaults;
    KeyboardShortcutsStore store {defaults};
    FakeGlobalHotKeys hotKeys;
    QList<ShortcutAction> performed;
    KeyboardShortcutsController controller {
        store, hotKeys, [this](ShortcutAction action) { performed.append(action); }};
};

TEST_F(KeyboardShortcutsTest, OnlyParsedStoredShortcutsExist)
{
    EXPECT_TRUE(store.shortcuts().isEmpty()) << "no action has a default";
    defaults.setValue(QStringLiteral("settings.shortcuts.playPause"), QStringLiteral("49:4352"));
    defaults.setValue(QStringLiteral("settings.shortcuts.nextTrack"), QString());
    defaults.setValue(QStringLiteral("settings.shortcuts.previousTrack"), QStringLiteral("49"));
    defaults.setValue(QStringLiteral("settings.shortcuts.openNotch"), qint64(49));
    EXPECT_EQ(store.shortcuts(), (QHash<ShortcutAction, HotKey> {{ShortcutAction::playPause, {49, 0x1100}}}));
}

TEST_F(KeyboardShortcutsTest, RunningRegistersEachStoredShortcutAndPressesPerformTheirAction)
{
    defaults.setValue(QStringLiteral("settings.shortcuts.clipboardHistory"), QStringLiteral("9:4608"));
    defaults.setValue(QStringLiteral("settings.shortcuts.floatingPlayer"), QStringLiteral("35:6144"));
    hotKeys.taken = {QStringLiteral("35:6144")};
    controller.startMonitoring();
    EXPECT_EQ(hotKeys.registered.keys(), QStringList {u"9:4608"_qs});
    EXPECT_EQ(controller.unavailable(), QList<ShortcutAction> {ShortcutAction::floatingPlayer});
    hotKeys.press(QStringLiteral("9:4608"));
    EXPECT_EQ(performed, QList<ShortcutAction> {ShortcutAction::clipboardHistory});

    controller.stopMonitoring();
    EXPECT_TRUE(hotKeys.registered.isEmpty());
}

} // namespace
} // namespace larkspire::testing
