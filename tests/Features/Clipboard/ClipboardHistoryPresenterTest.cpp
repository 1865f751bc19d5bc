#include "Features/Clipboard/ClipboardHistoryPresenter.h"
#include "Features/Clipboard/ClipboardHistoryNotchContent.h"

#include "FakeClipboardPlatform.h"

#include "App/AppContainer.h"
#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Notch/NotchViewModel.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class FakePasteKeystroke final : public PasteKeystroke {
public:
    bool isAvailable() const override { return available; }
    bool sendPaste(PasteKeys keys) override
    {
        ++sent;
        lastKeys = keys;
        return available;
    }
    bool available = true;
    int sent = 0;
    std::optional<PasteKeys> lastKeys;
};

// Our window holds the keyboard from take() until the window manager activates another window.
class FakeKeyboard final : public OverlayKeyboardFocus {
public:
    bool take() override
    {
        ++taken;
        active = !refuses;
        return !refuses;
    }
    void release() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
    int taken = 0;
    // As a Wayland desktop does for an X11 overlay.
    bool refuses = false;
};

class ActivatingApplications final : public ActiveApplicationSource {
public:
    explicit ActivatingApplications(FakeKeyboard& keyboard) : keyboard_(keyboard) { }
    std::optional<ActiveApplication> activeApplication() override { return active; }
    // The window manager takes the keyboard from us and, unless a third window took the front, gives it to `window`.
    bool activate(quint32 window) override
    {
        activated.append(window);
        keyboard_.active = false;
        if (window == editor.window && !anotherWindowComesFirst) {
            active = editor;
        }
        return true;
    }

    ActiveApplication editor {4242, QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), 77};
    std::optional<ActiveApplication> active = editor;
    QList<quint32> activated;
    bool anotherWindowComesFirst = false;

private:
    FakeKeyboard& keyboard_;
};

// The presenter on the composition root's notch view model, over a real
// database and fake clipboard, windows and keys.
class ClipboardHistoryPresenterTest : public ::testing::Test {
protected:
    ClipboardHistoryPresenterTest()
    {
        add(QStringLiteral("older"), 2);
        add(QStringLiteral("newest"), 1);
        presenter = std::make_unique<ClipboardHistoryPresenter>(ClipboardHistoryPresenter::Dependencies {
            .notchViewModel = container.notchViewModel(),
            .scheduler = presenterTasks,
            .notifications = notifications,
            .pasteboard = pasteboard,
            .activeApplications = applications,
            .pasteKeystroke = keys,
            .keyboard = keyboard,
            .store = [this] { return &store; },
            .isHistoryEnabled = [this] { return historyEnabled; },
            .canOpen = [] { return true; },
            .openSettings = [this] { ++settingsOpened; },
        });
    }

    void add(const QString& text, int minutesAgo)
    {
        store.record({ClipboardText {text, false}, ClipboardNormalization::sha256Hex(text), std::nullopt,
                         QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo)},
            std::nullopt);
    }
    bool openWithKeyboard()
    {
        notifications.post(QStringLiteral("LarkspireClipboardHistory"));
        return QTest::qWaitFor([this] { return keyboard.taken == 1; });
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&window, &event);
    }
    QString clipboardText() const { return pasteboard.contents() ? pasteboard.contents()->text() : QString(); }
    const NotchModel& notch() { return container.notchViewModel().notchModel(); }

    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, FeatureModuleList {}};
    testing::PendingTaskScheduler presenterTasks {container.scheduler()};
    NotificationCenter notifications;
    testing::TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50};
    testing::FakePasteboard pasteboard;
    FakeKeyboard keyboard;
    ActivatingApplications applications {keyboard};
    FakePasteKeystroke keys;
    QWindow window;
    bool historyEnabled = true;
    int settingsOpened = 0;
    std::unique_ptr<ClipboardHistoryPresenter> presenter;
};

TEST_F(ClipboardHistoryPresenterTest, TheNotificationOpensThePanelExpandedAndTakesTheKeyboard)
{
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_NE(presenter->model(), nullptr);
    EXPECT_EQ(notch().liveActivityContent->id(), QStringLiteral("clipboard.history"));
    EXPECT_TRUE(notch().isLiveActivityExpanded);
    EXPECT_TRUE(presenter->canPaste());
    EXPECT_EQ(presenter->previousApplication()->window, 77u);

    notifications.post(QStringLiteral("LarkspireClipboardHistory"));
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_EQ(applications.activated, QList<quint32> {77});
    EXPECT_TRUE(QTest::qWaitFor([this] { return notch().liveActivityContent == nullptr; }));
}

// Where the keyboard cannot be had, the panel says so instead of offering a
// search field that nothing typed reaches.
TEST_F(ClipboardHistoryPresenterTest, ThePanelSaysSoWhenItCannotTakeTheKeyboard)
{
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_NE(presenter->panel(), nullptr);
    EXPECT_TRUE(presenter->panel()->canType());
    notifications.post(QStringLiteral("LarkspireClipboardHistory"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return notch().liveActivityContent == nullptr; }));
    keyboard.refuses = true;
    notifications.post(QStringLiteral("LarkspireClipboardHistory"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyboard.taken == 2; }));
    ASSERT_NE(presenter->panel(), nullptr);
    EXPECT_FALSE(presenter->panel()->canType());
}

TEST_F(ClipboardHistoryPresenterTest, ReturnPastesIntoTheWindowThatWasInFrontOnceItIsActive)
{
    ASSERT_TRUE(openWithKeyboard());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(clipboardText(), QStringLiteral("older"));
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_EQ(applications.activated, QList<quint32> {77});
    EXPECT_TRUE(QTest::qWaitFor([this] { return keys.sent == 1; }));
    // The entry moved to the top of the history.
    EXPECT_EQ(store.records().front().text, QStringLiteral("older"));
}

// Ctrl+V types a control character in a terminal: each gets its own paste keys.
TEST_F(ClipboardHistoryPresenterTest, ATerminalInFrontGetsItsOwnPasteKeys)
{
    struct Case {
        std::optional<QString> applicationId;
        std::optional<QString> windowClass;
        PasteKeys keys;
        bool primarySelection;
    };
    const std::vector<Case> cases {
        {QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), PasteKeys::controlV, false},
        {QStringLiteral("org.gnome.Terminal"), QStringLiteral("Gnome-terminal"), PasteKeys::controlShiftV, false},
        {QStringLiteral("org.kde.konsole"), QStringLiteral("konsole"), PasteKeys::controlShiftV, false},
        {QStringLiteral("sakura"), QStringLiteral("Sakura"), PasteKeys::controlShiftV, false},
        {std::nullopt, QStringLiteral("Xfce4-Terminal"), PasteKeys::controlShiftV, false},
        {QStringLiteral("xterm"), QStringLiteral("XTerm"), PasteKeys::shiftInsert, true},
        {QStringLiteral("uxterm"), QStringLiteral("UXTerm"), PasteKeys::shiftInsert, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString(test.applicationId.value_or(QString()) + u'/' + test.windowClass.value_or(QString()))
                .toStdString());
        applications.editor.applicationId = test.applicationId;
        applications.editor.name = test.windowClass;
        applications.active = applications.editor;
        keyboard.taken = 0;
        pasteboard.primarySelection.clear();
        const int sentBefore = keys.sent;
        ASSERT_TRUE(openWithKeyboard());
        EXPECT_TRUE(presenter->canPaste());
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.sent == sentBefore + 1; }));
        EXPECT_EQ(keys.lastKeys, test.keys);
        EXPECT_EQ(pasteboard.primarySelection, test.primarySelection ? clipboardText() : QString());
    }
}

TEST_F(ClipboardHistoryPresenterTest, NoKeysGoToAThirdWindowThatComesToTheFront)
{
    ASSERT_TRUE(openWithKeyboard());
    applications.active = ActiveApplication {5151, QStringLiteral("org.example.Other"), std::nullopt, 99};
    applications.anotherWindowComesFirst = true;
    press(Qt::Key_Return);
    EXPECT_EQ(clipboardText(), QStringLiteral("newest"));
    // Until the presenter has stopped looking for the window to paste into.
    ASSERT_TRUE(QTest::qWaitFor([this] { return presenterTasks.pendingCount() == 0; }));
    EXPECT_EQ(keys.sent, 0);
}

TEST_F(ClipboardHistoryPresenterTest, WithoutTheKeystrokesReturnOnlyCopies)
{
    keys.available = false;
    ASSERT_TRUE(openWithKeyboard());
    EXPECT_FALSE(presenter->canPaste());
    press(Qt::Key_Return);
    EXPECT_EQ(clipboardText(), QStringLiteral("newest"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return presenterTasks.pendingCount() == 0; }));
    EXPECT_EQ(keys.sent, 0);
}

TEST_F(ClipboardHistoryPresenterTest, OurOwnWindowInFrontLeavesNothingToPasteInto)
{
    applications.active = ActiveApplication {QCoreApplication::applicationPid(), std::nullopt, std::nullopt, 5};
    ASSERT_TRUE(openWithKeyboard());
    EXPECT_EQ(presenter->previousApplication(), std::nullopt);
    EXPECT_FALSE(presenter->canPaste());
    press(Qt::Key_Escape);
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_TRUE(applications.activated.isEmpty());
    EXPECT_FALSE(keyboard.active);
}

TEST_F(ClipboardHistoryPresenterTest, KeysGoToThePanelAndNowhereElseWhileItIsOpen)
{
    ASSERT_TRUE(openWithKeyboard());
    press(Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    press(Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    EXPECT_EQ(presenter->model()->query(), QStringLiteral("ol"));
    press(Qt::Key_Escape);
    EXPECT_EQ(presenter->model()->query(), QString());
    press(Qt::Key_Escape);
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_EQ(applications.activated, QList<quint32> {77});
}

TEST_F(ClipboardHistoryPresenterTest, TheSettingsButtonClosesWithoutGivingTheFrontBack)
{
    historyEnabled = false;
    ASSERT_TRUE(openWithKeyboard());
    EXPECT_FALSE(presenter->model()->isHistoryEnabled());
    EXPECT_TRUE(presenter->model()->records().isEmpty());
    auto* content = dynamic_cast<const ClipboardHistoryNotchContent*>(notch().liveActivityContent.get());
    ASSERT_NE(content, nullptr);
    QObject* panel = content->makeExpandedView().model;
    ASSERT_NE(panel, nullptr);
    QMetaObject::invokeMethod(panel, "openSettings");
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_TRUE(applications.activated.isEmpty());
}

TEST_F(ClipboardHistoryPresenterTest, AnImageGoesBackAsItsPngDataAndAMissingOneNotAtAll)
{
    const QString image = folder.file(QStringLiteral("kept.png"));
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG fixture");
    file.close();
    ClipboardHistoryRecord record {QStringLiteral("f"), ClipboardContentKind::image, std::nullopt, std::nullopt,
        QUrl::fromLocalFile(image), std::nullopt, std::nullopt, QDateTime::currentDateTimeUtc(), false};
    ASSERT_TRUE(ClipboardHistoryPresenter::write(record, pasteboard));
    EXPECT_EQ(pasteboard.contents()->data(QStringLiteral("image/png")), QByteArray("\x89PNG fixture"));
    EXPECT_FALSE(pasteboard.contents()->hasUrls());

    record.keptImageURL = QUrl::fromLocalFile(folder.file(QStringLiteral("gone.png")));
    EXPECT_FALSE(record.isReplayable());
    record.kind = ClipboardContentKind::file;
    record.fileURL = record.keptImageURL;
    ASSERT_TRUE(ClipboardHistoryPresenter::write(record, pasteboard));
    EXPECT_EQ(pasteboard.contents()->urls(), QList<QUrl> {*record.fileURL});
}

} // namespace
} // namespace larkspire
