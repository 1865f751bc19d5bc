/*
 * Checks the store, the controller and the recorder without a display, using a fixed layout,
 * in-memory defaults and hot keys that the test can refuse or press. The store holds the shortcuts
 * and the recording flag; the controller follows both and renews the registrations; the recorder
 * sets the flag, judges key events and writes what it accepts to the store. Actions reach the
 * tests through the performed list. Combinations are written as "code:modifiers", where 4096 is
 * Control, 2048 Alt, 512 Shift and 256 Super.
 */
#include "Features/KeyboardShortcuts/KeyboardShortcutsController.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsStore.h"
#include "Features/KeyboardShortcuts/ShortcutRecorder.h"

#include "Support/FixedKeyboardLayout.h"
#include "Support/InMemoryUserDefaults.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

// Hot keys that refuse the combinations listed in `taken` and press on request.
class FakeGlobalHotKeys final : public GlobalHotKeys {
public:
    // Registrations are kept under the storage text, so a combination registered twice keeps the
    // later action. A refused one leaves no entry behind.
    bool registerHotKey(const HotKey& hotKey, std::function<void()> action) override
    {
        ++registrations;
        if (taken.contains(hotKey.storageValue())) {
            return false;
        }
        registered.insert(hotKey.storageValue(), std::move(action));
        return true;
    }
    // The taken list stays, so a refusal lasts through every new registration pass.
    void unregisterAll() override { registered.clear(); }
    // A combination that is not registered does nothing, as a key without a grab would.
    void press(const QString& storageValue) const
    {
        if (const auto found = registered.constFind(storageValue); found != registered.constEnd()) {
            (*found)();
        }
    }

    // Storage texts such as "35:6144". To be refused, a combination has to be listed before the
    // pass that tries it.
    QStringList taken;
    QHash<QString, std::function<void()>> registered;
    int registrations = 0;
};

using Kind = ShortcutConflict::Kind;

// The controller is declared last because it is built on the store and the hot keys above it. It
// registers nothing until a test starts it.
class KeyboardShortcutsTest : public ::testing::Test {
protected:
    // Gives no value for text that does not parse. The optional can go straight into set(), where
    // an empty one clears the shortcut.
    std::optional<HotKey> stored(const char* text) { return HotKey::fromStorageValue(QString::fromLatin1(text)); }
    QString storedText(ShortcutAction action) { return defaults.storedValue(storageKey(action)).toString(); }

    InMemoryUserDefaults defaults;
    FixedKeyboardLayout layout;
    std::unique_ptr<KeyboardShortcutsStore> store = std::make_unique<KeyboardShortcutsStore>(defaults, layout);
    FakeGlobalHotKeys hotKeys;
    QList<ShortcutAction> performed;
    KeyboardShortcutsController controller {
        *store, hotKeys, [this](ShortcutAction action) { performed.append(action); }};
};

// Of the four stored values only "49:4352" loads: 4352 is 4096 plus 256, or 0x1100. An empty
// string, a text without a colon and a plain integer are passed over.
TEST_F(KeyboardShortcutsTest, OnlyParsedStoredShortcutsLoad)
{
    EXPECT_TRUE(store->shortcuts.value().isEmpty()) << "no action has a default";
    defaults.setValue(QStringLiteral("settings.shortcuts.playPause"), QStringLiteral("49:4352"));
    defaults.setValue(QStringLiteral("settings.shortcuts.nextTrack"), QString());
    defaults.setValue(QStringLiteral("settings.shortcuts.previousTrack"), QStringLiteral("49"));
    defaults.setValue(QStringLiteral("settings.shortcuts.openNotch"), qint64(49));
    // Loads directly from the defaults, since the fixture's store was built before these values
    // were written.
    EXPECT_EQ(KeyboardShortcutsStore::load(defaults),
        (QHash<ShortcutAction, HotKey> {{ShortcutAction::playPause, {49, 0x1100}}}));
    EXPECT_EQ(storedText(ShortcutAction::previousTrack), u"49") << "nothing is written back";
}

TEST_F(KeyboardShortcutsTest, SettingClearingAndResettingWriteTheStorageFormOrTheEmptyString)
{
    int changes = 0;
    // A subscription starts by delivering the current value; dropFirst leaves that out, so only
    // real changes are counted.
    const Subscription counting
        = store->shortcuts.subscribe(store.get(), [&changes](const auto&) { ++changes; }, {.dropFirst = true});
    store->set(stored("40:768"), ShortcutAction::openNotch);
    EXPECT_EQ(storedText(ShortcutAction::openNotch), u"40:768");
    EXPECT_EQ(store->shortcut(ShortcutAction::openNotch), stored("40:768"));
    store->set(std::nullopt, ShortcutAction::openNotch);
    // Clearing writes an empty string under the key and does not remove it.
    EXPECT_EQ(defaults.storedValue(storageKey(ShortcutAction::openNotch)), QVariant(QString()));
    store->set(stored("9:4608"), ShortcutAction::clipboardHistory);
    // Forgets the three set() calls above, so the count covers the reset alone.
    changes = 0;
    store->reset();
    // Only clipboardHistory had a shortcut at this point, yet there are seven changes: the reset
    // clears each of the seven actions in turn, including those already empty.
    EXPECT_EQ(changes, 7);
    EXPECT_TRUE(store->shortcuts.value().isEmpty());
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        EXPECT_EQ(defaults.storedValue(storageKey(action)), QVariant(QString())) << rawValue(action).toStdString();
    }
}

TEST_F(KeyboardShortcutsTest, ConflictsComeFromOtherActionsThenTheReservedCommands)
{
    // set() accepts Ctrl+Q although it is reserved. Conflicts are judged only by conflict(), so
    // whoever takes input has to ask it first.
    store->set(stored("12:4096"), ShortcutAction::playPause);
    store->set(stored("40:768"), ShortcutAction::nextTrack);
    // Control with a key the layout names Q, wherever it is.
    layout.characters.insert(16, QStringLiteral("q"));
    // Expected answers for openNotch. Another action's claim comes before the reserved list, so
    // "12:4096" reports playPause. Shift keeps some commands reserved, such as Ctrl+Shift+Z at
    // 4096 + 512 = 4608, but not Ctrl+Shift+Q, and with Alt or Super in place of plain Control the
    // key is free.
    const struct {
        const char* hotKey;
        std::optional<ShortcutConflict> conflict;
    } cases[] = {
        {"12:4096", ShortcutConflict {Kind::usedBy, ShortcutAction::playPause}}, // taken before reserved
        {"40:768", ShortcutConflict {Kind::usedBy, ShortcutAction::nextTrack}},
        {"6:4096", ShortcutConflict {Kind::reserved}}, // Ctrl+Z
        {"43:4096", ShortcutConflict {Kind::reserved}}, // Ctrl+,
        {"49:4096", ShortcutConflict {Kind::reserved}}, // Ctrl+Space
        {"48:4096", ShortcutConflict {Kind::reserved}}, // Ctrl+Tab
        {"16:4096", ShortcutConflict {Kind::reserved}}, // the key that types Q
        {"6:4608", ShortcutConflict {Kind::reserved}}, // Ctrl+Shift+Z
        {"48:4608", ShortcutConflict {Kind::reserved}}, // Ctrl+Shift+Tab
        {"12:6144", std::nullopt}, // Ctrl+Alt+Q
        {"12:4608", std::nullopt}, // Ctrl+Shift+Q
        {"12:256", std::nullopt}, // Super+Q: Super is no common command's
        {"40:4352", std::nullopt},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(store->conflict(*stored(entry.hotKey), ShortcutAction::openNotch), entry.conflict) << entry.hotKey;
    }
    // An action does not conflict with itself, so recording the same combination again is allowed.
    EXPECT_EQ(store->conflict(*stored("40:768"), ShortcutAction::nextTrack), std::nullopt) << "its own combination";
    EXPECT_TRUE(ShortcutValidator::enabledSystemHotKeys().isEmpty());
}

// Each change starts a full pass: everything is unregistered, then all stored shortcuts are tried
// again. The sizes checked below therefore count the whole set and not what was added.
TEST_F(KeyboardShortcutsTest, EveryChangeReplacesTheRegistrationsAndRefusedOnesBecomeUnavailable)
{
    EXPECT_TRUE(hotKeys.registered.isEmpty());
    defaults.setValue(QStringLiteral("settings.shortcuts.clipboardHistory"), QStringLiteral("9:4608"));
    defaults.setValue(QStringLiteral("settings.shortcuts.floatingPlayer"), QStringLiteral("35:6144"));
    // A store reads the defaults when it is built, so a new one is needed to see the two values
    // just written.
    store = std::make_unique<KeyboardShortcutsStore>(defaults, layout);
    // The fixture's controller was built on the store that has just been replaced, so this one
    // follows the new store.
    KeyboardShortcutsController following(*store, hotKeys, [this](ShortcutAction action) { performed.append(action); });
    hotKeys.taken = {QStringLiteral("35:6144")};
    following.startMonitoring();
    EXPECT_EQ(hotKeys.registered.keys(), QStringList {u"9:4608"_s});
    EXPECT_EQ(store->unavailable.value(), QSet<ShortcutAction> {ShortcutAction::floatingPlayer});
    hotKeys.press(QStringLiteral("9:4608"));
    EXPECT_EQ(performed, QList<ShortcutAction> {ShortcutAction::clipboardHistory});

    int unavailableChanges = 0;
    const Subscription counting = store->unavailable.subscribe(
        store.get(), [&unavailableChanges](const auto&) { ++unavailableChanges; }, {.dropFirst = true});
    // The pass now tries three shortcuts: 9:4608 and 40:6144 are registered and 35:6144 is refused
    // again. The unavailable set comes out equal to the one before, and so its subscribers are not
    // called.
    store->set(stored("40:6144"), ShortcutAction::playPause);
    EXPECT_EQ(hotKeys.registered.size(), 2);
    EXPECT_EQ(unavailableChanges, 0) << "an unchanged set publishes nothing";

    // The hot keys have to be released or the recorder would not receive combinations the program
    // already uses. The unavailable set is kept meanwhile, so nothing registered is not mistaken
    // for everything refused.
    store->isRecording.set(true);
    EXPECT_TRUE(hotKeys.registered.isEmpty()) << "no hot key while recording";
    EXPECT_EQ(store->unavailable.value(), QSet<ShortcutAction> {ShortcutAction::floatingPlayer});
    store->isRecording.set(false);
    EXPECT_EQ(hotKeys.registered.size(), 2);

    following.stopMonitoring();
    EXPECT_TRUE(hotKeys.registered.isEmpty());
    store->set(stored("41:6144"), ShortcutAction::nextTrack);
    EXPECT_TRUE(hotKeys.registered.isEmpty()) << "a stopped controller follows nothing";
}

// The recorder as the settings page drives it, with key events as the window
// hands them on (X keycodes as native scan codes).
class ShortcutRecorderTest : public KeyboardShortcutsTest {
protected:
    // The recorder is not given the window. It sees the events on their way through the
    // application, which needs a created window to send them to but not a visible one.
    void SetUp() override
    {
        recorder.setStore(store.get());
        recorder.setAction(QStringLiteral("openNotch"));
        window.create();
    }
    // True when the recorder took the key away from the program's shortcuts.
    bool press(quint32 keyCode, Qt::KeyboardModifiers modifiers)
    {
        // Qt offers a key as a ShortcutOverride before it sends the press. Accepting the first
        // keeps the key from running one of the program's own shortcuts.
        QKeyEvent shortcut(
            QEvent::ShortcutOverride, Qt::Key_unknown, modifiers, FixedKeyboardLayout::scanCode(keyCode), 0, 0);
        // Events start out accepted, so this is needed for isAccepted() to tell afterwards whether
        // the recorder took the key.
        shortcut.ignore();
        QCoreApplication::sendEvent(&window, &shortcut);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers, FixedKeyboardLayout::scanCode(keyCode), 0, 0);
        const bool consumed = QCoreApplication::sendEvent(&window, &event);
        if (shortcut.isAccepted()) {
            EXPECT_TRUE(consumed) << "a key press is consumed with its shortcut override";
        }
        return shortcut.isAccepted();
    }
    // The held modifiers are those from before this key, as with real events: Shift pressed while
    // Control is down arrives with Control only, and the recorder adds Shift itself to show
    // "Ctrl+Shift+".
    void holdModifier(Qt::Key key, Qt::KeyboardModifiers held)
    {
        QKeyEvent event(QEvent::KeyPress, key, held, 0, 0, 0);
        QCoreApplication::sendEvent(&window, &event);
    }

    QWindow window;
    // Belongs to the derived fixture and so is destroyed before the store it points to.
    ShortcutRecorder recorder;
};

TEST_F(ShortcutRecorderTest, AcceptedCombinationsAreStoredAndRefusedOnesSayWhyAndKeepRecording)
{
    // The controller has to be running for the checks below to show hot keys going away and coming
    // back with the recording.
    controller.startMonitoring();
    store->set(stored("40:4352"), ShortcutAction::nextTrack);
    recorder.activate();
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(store->isRecording.value());
    EXPECT_TRUE(hotKeys.registered.isEmpty());

    holdModifier(Qt::Key_Control, Qt::NoModifier);
    holdModifier(Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(recorder.heldModifiers(), u"Ctrl+Shift+");

    // Shift alone does not count as a modifier, so Shift with key 51 is refused like a bare
    // letter. Control and Meta on key 40 make 4096 + 256 = 4352, which nextTrack already has; its
    // title travels separately as the message's argument.
    const struct {
        quint32 keyCode;
        Qt::KeyboardModifiers modifiers;
        const char* message;
        const char* argument;
    } refusals[] = {
        {12, Qt::ControlModifier, "shortcuts.error.reserved", ""},
        {0, Qt::NoModifier, "shortcuts.error.needsModifier", ""},
        {51, Qt::ShiftModifier, "shortcuts.error.needsModifier", ""},
        {40, Qt::ControlModifier | Qt::MetaModifier, "shortcuts.error.usedBy ", "shortcuts.action.nextTrack.title"},
    };
    // All four run in one recording: a refusal replaces the message before it and leaves the
    // recorder listening.
    for (const auto& refusal : refusals) {
        EXPECT_TRUE(press(refusal.keyCode, refusal.modifiers));
        EXPECT_EQ(recorder.message(), QString::fromLatin1(refusal.message)) << refusal.keyCode;
        EXPECT_EQ(recorder.messageArgument(), QString::fromLatin1(refusal.argument)) << refusal.keyCode;
        EXPECT_TRUE(recorder.isRecording());
    }
    EXPECT_EQ(store->shortcut(ShortcutAction::openNotch), std::nullopt);

    // A function key is accepted without a modifier and stored with a modifier sum of 0.
    EXPECT_TRUE(press(97, Qt::NoModifier)) << "F6 alone";
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.message(), QString());
    EXPECT_EQ(store->shortcut(ShortcutAction::openNotch), (HotKey {97, 0}));
    EXPECT_EQ(recorder.shortcutText(), u"F6");
    // The two are 40:4352 for nextTrack and the new F6.
    EXPECT_EQ(hotKeys.registered.size(), 2) << "recording ended: the hot keys are back, the new one too";
    EXPECT_FALSE(press(12, Qt::ControlModifier)) << "an idle recorder takes no key";
}

// Four ways to end a recording: Escape keeps the stored shortcut, Delete clears it, and a mouse
// press or the loss of focus just stops listening.
TEST_F(ShortcutRecorderTest, EscapeDeleteAClickOrAnotherWindowEndTheRecording)
{
    store->set(stored("49:4352"), ShortcutAction::openNotch);
    recorder.activate();
    // Leaves a refusal on display, so that the next lines can show Escape keeping it and a new
    // recording clearing it.
    press(12, Qt::ControlModifier);
    EXPECT_TRUE(press(53, Qt::NoModifier)) << "Escape";
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(store->shortcut(ShortcutAction::openNotch), stored("49:4352"));
    EXPECT_EQ(recorder.message(), u"shortcuts.error.reserved") << "the refusal stays after Escape";

    recorder.activate();
    EXPECT_EQ(recorder.message(), QString()) << "a new recording clears it";
    press(51, Qt::NoModifier);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(store->shortcut(ShortcutAction::openNotch), std::nullopt) << "Delete alone clears the shortcut";
    EXPECT_EQ(defaults.storedValue(storageKey(ShortcutAction::openNotch)), QVariant(QString()));

    recorder.activate();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &click);
    EXPECT_FALSE(recorder.isRecording());
    // A click on the record button first stops the recording as a mouse press and then activates
    // the button. Without ignoring that one activation, the click would start the recording again.
    recorder.activate();
    EXPECT_FALSE(recorder.isRecording()) << "the click that stopped it starts nothing";

    // A separate recorder that no click has stopped, so its first activation takes effect.
    ShortcutRecorder other;
    other.setStore(store.get());
    other.setAction(QStringLiteral("playPause"));
    other.activate();
    ASSERT_TRUE(other.isRecording());
    // The signal is sent by hand because no window here gains or loses real focus. The store's
    // flag has to fall with the recorder's, since the controller waits for it to register the hot
    // keys again.
    Q_EMIT qApp->focusWindowChanged(nullptr);
    EXPECT_FALSE(other.isRecording());
    EXPECT_FALSE(store->isRecording.value());
}

} // namespace
} // namespace larkspire::testing
