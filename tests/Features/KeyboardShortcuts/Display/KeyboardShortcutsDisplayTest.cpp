/*
 * Runs the shortcuts feature and the keyboard layout reader against a real X display. Key presses
 * go in through xdotool, reach the program as X hot keys, and are checked by what they change: the
 * notch, posted notifications, a setting, or the commands a fake player receives. A shortcuts test
 * first writes combinations to the in-memory defaults and then calls launch(), which builds the
 * container and registers what it finds there. The layout test needs no container: it switches the
 * display's layout with setxkbmap and asks for key names and conflicts directly.
 */
#include "Features/KeyboardShortcuts/KeyboardShortcutsController.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsFeatureModule.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsStore.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"

#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/NowPlaying/FakeSnapshotSource.h"
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Platform/Linux/XkbKeyboardLayout.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TestDisplay.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/KeyGrabbingClient.h"

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The press passes through the X server, so it triggers key grabs just as a hardware key would. A
// failed assertion leaves only this function: the test goes on, and the wait after the press then
// fails as well.
void pressKeys(const QString& keys)
{
    ASSERT_TRUE(testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}))
        << keys.toStdString();
}

// The shortcuts feature with its desktop services over the test session's
// display, beside a now-playing feature whose player the test drives.
class KeyboardShortcutsDisplayTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing display or tool is
    // reported by name instead of as a row of timeouts.
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is missing";
    }
    // Called by the tests themselves and not by SetUp, because the stored shortcuts have to be in
    // the defaults before the feature starts.
    void launch()
    {
        FeatureModuleList modules;
        auto nowPlaying
            = std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [this] {
                    // The module owns the fake and the fixture keeps a bare pointer to it. The
                    // pointer stays null until the module calls this factory, which is why the
                    // test checks it before reporting a song.
                    auto fake = std::make_unique<testing::FakeSnapshotSource>();
                    source = fake.get();
                    return fake;
                });
        // Taken before the move below hands the module over; the container's module list owns it
        // afterwards.
        nowPlayingModule = nowPlaying.get();
        modules.push_back(std::move(nowPlaying));
        auto shortcuts = std::make_unique<KeyboardShortcutsFeatureModule>(
            [] {
                return KeyboardShortcutsPlatform {
                    std::make_unique<X11GlobalHotKeys>(), std::make_unique<XkbKeyboardLayout>()};
            },
            nowPlayingModule);
        module = shortcuts.get();
        modules.push_back(std::move(shortcuts));
        container = std::make_unique<AppContainer>(defaults, false, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        // Registration is finished when this returns, so unavailable() can be read right after
        // launch() without waiting.
        module->controller()->startMonitoring();
    }
    // Writes the form the feature stores, key code and modifier sum joined by a colon. For
    // Ctrl+Alt+K that is "40:6144": key 40, and 4096 for Control plus 2048 for Alt. Shift adds 512
    // and Super 256.
    void store(const char* action, const char* hotKey)
    {
        defaults.setValue(QStringLiteral("settings.shortcuts.") + QLatin1String(action), QString::fromLatin1(hotKey));
    }
    QSet<ShortcutAction> unavailable() const { return module->store()->unavailable.value(); }
    int posts(const char* name) const { return posted.count(QString::fromLatin1(name)); }
    void observe(const char* name)
    {
        // The callback keeps the bare name pointer, so the text has to outlive the subscription;
        // string literals do. Each notification adds one entry, which lets posts() count repeats.
        subscriptions.add(container->notifications().observe(QString::fromLatin1(name), nullptr,
            [this, name](const Notification&) { posted.append(QString::fromLatin1(name)); }));
    }

    // Declared before the container, which is built on it, and so destroyed after it.
    testing::InMemoryUserDefaults defaults;
    testing::FakeSnapshotSource* source = nullptr;
    NowPlayingFeatureModule* nowPlayingModule = nullptr;
    KeyboardShortcutsFeatureModule* module = nullptr;
    std::unique_ptr<AppContainer> container;
    QStringList posted;
    // Declared last so that it is destroyed first: the callbacks append to posted and were
    // registered with the container, and both are still there when they are dropped.
    SubscriptionBag subscriptions;
};

// One launched program goes through all seven actions, then through an action with nothing to do,
// and finally through a stopped controller. The steps share the posted list, so later counts build
// on earlier ones.
TEST_F(KeyboardShortcutsDisplayTest, EachStoredShortcutPressedOnTheKeyboardPerformsItsAction)
{
    store("openNotch", "40:6144"); // Ctrl+Alt+K
    store("customizeHome", "16:6144"); // Ctrl+Alt+Y
    store("clipboardHistory", "9:4608"); // Ctrl+Shift+V
    store("floatingPlayer", "35:6144"); // Ctrl+Alt+P
    store("playPause", "49:6144"); // Ctrl+Alt+Space
    store("nextTrack", "124:4608"); // Ctrl+Shift+Right
    store("previousTrack", "123:4608"); // Ctrl+Shift+Left
    launch();
    ASSERT_EQ(module->store()->shortcuts.value().size(), 7);
    EXPECT_TRUE(unavailable().isEmpty());
    observe("LarkspireCustomizeHome");
    observe("LarkspireClipboardHistory");
    nowPlayingModule->viewModel()->startMonitoring();
    ASSERT_NE(source, nullptr);
    NowPlayingSnapshot song;
    song.title = QStringLiteral("Song");
    // A rate of 1 makes the song count as playing, and so the play/pause shortcut below has to
    // send a pause.
    song.playbackRate = 1;
    source->report(song);
    const NotchViewModel& notch = container->notchViewModel();
    // The open shortcut is checked by the expanded flag of the live activity, so the song's
    // activity has to be on the notch before the first press.
    ASSERT_TRUE(waitUntil([&] { return notch.notchModel().liveActivityContent != nullptr; }));

    pressKeys(QStringLiteral("ctrl+alt+k"));
    EXPECT_TRUE(waitUntil([&] { return notch.notchModel().isLiveActivityExpanded; })) << "the notch opens";
    pressKeys(QStringLiteral("ctrl+alt+k"));
    EXPECT_TRUE(waitUntil([&] { return !notch.notchModel().isLiveActivityExpanded; })) << "and closes";

    pressKeys(QStringLiteral("ctrl+alt+y"));
    EXPECT_TRUE(waitUntil([&] { return posts("LarkspireCustomizeHome") == 1; }));
    pressKeys(QStringLiteral("ctrl+shift+v"));
    EXPECT_TRUE(waitUntil([&] { return posts("LarkspireClipboardHistory") == 1; }));

    ASSERT_NE(nowPlayingModule->floatingPlayer(), nullptr);
    MediaAndFilesSettingsStore& media = container->settingsViewModel().mediaAndFiles();
    // The starting value is read and not assumed, so the check holds whichever way the setting
    // begins.
    const bool floating = media.isFloatingPlayerEnabled.value();
    pressKeys(QStringLiteral("ctrl+alt+p"));
    EXPECT_TRUE(waitUntil([&] { return media.isFloatingPlayerEnabled.value() != floating; }));

    // Searches everything sent so far. That is enough because each of the three kinds is expected
    // from one press only.
    const auto sent = [this](NowPlayingCommand::Kind kind) {
        return std::any_of(source->sent.begin(), source->sent.end(),
            [kind](const NowPlayingCommand& command) { return command.kind == kind; });
    };
    pressKeys(QStringLiteral("ctrl+alt+space"));
    EXPECT_TRUE(waitUntil([&] { return sent(NowPlayingCommand::Kind::pause); })) << "the playing track pauses";
    pressKeys(QStringLiteral("ctrl+shift+Right"));
    EXPECT_TRUE(waitUntil([&] { return sent(NowPlayingCommand::Kind::nextTrack); }));
    pressKeys(QStringLiteral("ctrl+shift+Left"));
    EXPECT_TRUE(waitUntil([&] { return sent(NowPlayingCommand::Kind::previousTrack); }));

    // With the home pages switched off, customising has nothing to start.
    defaults.setValue(QStringLiteral("settings.homePage.liveActivity"), false);
    // The absence of a notification cannot be waited for, so the second press serves as a marker:
    // once its notification has arrived, the earlier press has been dealt with and an unchanged
    // count of 1 means it posted nothing.
    pressKeys(QStringLiteral("ctrl+alt+y"));
    pressKeys(QStringLiteral("ctrl+shift+v"));
    ASSERT_TRUE(waitUntil([&] { return posts("LarkspireClipboardHistory") == 2; }));
    EXPECT_EQ(posts("LarkspireCustomizeHome"), 1);

    // Has to come before the other client is created, since X lets only one client grab a given
    // key and modifier combination.
    module->controller()->stopMonitoring();
    // Given up: another client takes the combination, and the press goes to it.
    testing::KeyGrabbingClient other("v", ControlMask | ShiftMask);
    ASSERT_TRUE(other.holds()) << "the combination is still held";
    pressKeys(QStringLiteral("ctrl+shift+v"));
    ASSERT_TRUE(waitUntil([&] { return other.presses() == 1; }));
    // Delivers whatever the press may have left in this program's queue, so that a late shortcut
    // would show up in the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(posts("LarkspireClipboardHistory"), 2) << "no shortcut once stopped";
}

TEST_F(KeyboardShortcutsDisplayTest, ACombinationAnotherClientOrTheDesktopHoldsIsUnavailable)
{
    // Takes Ctrl+Shift+V before launch(), so the feature's own attempt at the same combination is
    // the one refused.
    X11GlobalHotKeys otherClient;
    ASSERT_TRUE(otherClient.registerHotKey({9, HotKey::controlKey | HotKey::shiftKey}, [] { }));
    store("clipboardHistory", "9:4608");
    store("previousTrack", "123:6144"); // Ctrl+Alt+Left: openbox switches desktops with it
    store("openNotch", "70000:256"); // edited by hand: no such key
    store("playPause", "49:6144");
    launch();
    EXPECT_EQ(unavailable(),
        (QSet<ShortcutAction> {
            ShortcutAction::clipboardHistory, ShortcutAction::previousTrack, ShortcutAction::openNotch}));
    // A key code without a name is shown as # and its number, and 256 is Super, so "70000:256"
    // reads Super+#70000.
    EXPECT_EQ(module->store()->displayText(QStringLiteral("openNotch")), u"Super+#70000");

    // Giving the combination back does not tell the feature anything. The set() below writes the
    // value playPause already has, 49:6144, and even that starts a new registration pass, in which
    // clipboardHistory succeeds.
    otherClient.unregisterAll();
    module->store()->set(HotKey {49, HotKey::controlKey | HotKey::optionKey}, ShortcutAction::playPause);
    EXPECT_EQ(unavailable(), (QSet<ShortcutAction> {ShortcutAction::previousTrack, ShortcutAction::openNotch}))
        << "the next pass registers what was given back";
}

// The keyboard layout of the display, switched with setxkbmap.
class KeyboardLayoutDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty()) << "setxkbmap is missing";
    }
    // The layout belongs to the display and outlives the test, so it is put back even when an
    // assertion stops the test early. Otherwise later tests would type by the German layout.
    void TearDown() override { setLayout("us"); }
    static void setLayout(const char* name)
    {
        ASSERT_TRUE(
            testing::TestDisplay::run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QLatin1String(name)}));
    }
};

// Key codes stand for places on the keyboard, and names come from the layout. Key 6 is Z under the
// US layout and Y under the German one, while key 16 becomes Z.
TEST_F(KeyboardLayoutDisplayTest, KeysAreNamedByTheLayoutInUseAndReservedLettersFollowIt)
{
    // The same object is asked before and after each switch, so it has to follow the display and
    // not keep the names it first read.
    XkbKeyboardLayout layout;
    testing::InMemoryUserDefaults defaults;
    KeyboardShortcutsStore store(defaults, layout);
    setLayout("us");
    EXPECT_EQ(HotKey::keyName(6, layout), u"Z");
    EXPECT_EQ(HotKey::keyName(0, layout), u"A");
    EXPECT_EQ(HotKey::keyName(10, layout), u"#10") << "no fixed position";

    setLayout("de");
    EXPECT_EQ(HotKey::keyName(6, layout), u"Y");
    EXPECT_EQ(HotKey::keyName(16, layout), u"Z");
    EXPECT_EQ(HotKey::keyName(41, layout), u"\u00D6");
    EXPECT_EQ(HotKey::keyName(27, layout), u"SS") << "ß upper-cases to SS";
    const ShortcutConflict reserved {ShortcutConflict::Kind::reserved};
    // Both Control+Z places are refused under the German layout: key 6 because of its position,
    // though it types Y, and key 16 because it types Z. Shift keeps key 16 reserved, while adding
    // Alt to Control on key 6 leaves it free.
    EXPECT_EQ(store.conflict({6, HotKey::controlKey}, ShortcutAction::openNotch), reserved) << "by position";
    EXPECT_EQ(store.conflict({16, HotKey::controlKey}, ShortcutAction::openNotch), reserved) << "by name";
    EXPECT_EQ(store.conflict({16, HotKey::controlKey | HotKey::shiftKey}, ShortcutAction::openNotch), reserved);
    EXPECT_EQ(store.conflict({6, HotKey::controlKey | HotKey::optionKey}, ShortcutAction::openNotch), std::nullopt);
}

} // namespace
} // namespace larkspire
