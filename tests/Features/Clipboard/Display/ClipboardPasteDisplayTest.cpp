/*
 * Drives a paste from the history through real windows: a second program comes to the front, a
 * posted notification opens the panel, the panel's window takes the keyboard, and xdotool types
 * Return. The presenter then closes the panel and the entry has to arrive in the program that was
 * in front. Each step waits for the focus to settle, because typed keys go to whichever window has
 * it. This process also supplies the pasted text, so its event loop has to keep running until the
 * other side has read it.
 */
#include "Features/Clipboard/ClipboardHistoryPresenter.h"

#include "App/AppContainer.h"
#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/X11OverlayWindowSystem.h"
#include "Platform/Linux/XTestPasteKeystroke.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The keyboard for a window of ours, taken as the program takes it for the notch window.
class WindowKeyboard final : public OverlayKeyboardFocus {
public:
    explicit WindowKeyboard(QWindow& window) : window_(window) { }
    // Returns true without waiting for the focus to arrive, so tests check focusWindow() as well
    // as the counter.
    bool take() override
    {
        overlays_.takeKeyboardFocus(window_);
        ++taken;
        return true;
    }
    void release() override { overlays_.giveUpKeyboardFocus(window_); }
    // True for any focused window of this process, not just for the one held here.
    bool isActive() const override { return QGuiApplication::focusWindow() != nullptr; }

    // Counts the calls to take(), so a test can tell that one opening of the panel asked for the
    // keyboard exactly once.
    int taken = 0;

private:
    QWindow& window_;
    X11OverlayWindowSystem overlays_;
};

// The history panel on the test session's real clipboard, windows and XTEST:
// a second program's window is in front when the panel opens, and Return
// (typed on the real keyboard of the display) pastes into it.
class ClipboardPasteDisplayTest : public ::testing::Test {
protected:
    // Checks what the display has to offer first, then puts a single text in the store, so that
    // Return in the panel has just one entry to choose.
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is missing";
        ASSERT_TRUE(keys.isAvailable()) << "the test display has no XTEST extension";
        const QString text = QStringLiteral("pasted from the history");
        store.record({ClipboardText {text, false}, ClipboardNormalization::sha256Hex(text), std::nullopt,
                         QDateTime::currentDateTimeUtc()},
            std::nullopt);
        // Shown before the other program starts, so that program's newer window can come to the
        // front; the panel's window has to be on screen to take the keyboard later.
        panelWindow.resize(200, 60);
        panelWindow.show();
        // The presenter works on the fixture's own members. They are declared above it and so
        // outlive it.
        presenter = std::make_unique<ClipboardHistoryPresenter>(ClipboardHistoryPresenter::Dependencies {
            .notchViewModel = container.notchViewModel(),
            .scheduler = container.scheduler(),
            .notifications = notifications,
            .pasteboard = pasteboard,
            .activeApplications = applications,
            .pasteKeystroke = keys,
            .keyboard = keyboard,
            .store = [this] { return &store; },
            .isHistoryEnabled = [] { return true; },
            .canOpen = [] { return true; },
            .openSettings = {},
        });
    }
    // Harmless where a test never started the receiver: killing a QProcess that isn't running does
    // nothing, and the wait then returns at once.
    void TearDown() override
    {
        receiver.kill();
        receiver.waitForFinished(5000);
    }

    bool receiverIsInFront()
    {
        // Compared by process id, so another program's window can't be mistaken for the
        // receiver's.
        const std::optional<ActiveApplication> front = applications.activeApplication();
        return front && front->processId == receiver.processId();
    }

    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, FeatureModuleList {}};
    NotificationCenter notifications;
    testing::TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50};
    QtClipboardPasteboard pasteboard;
    X11ActiveApplicationSource applications;
    XTestPasteKeystroke keys;
    QWindow panelWindow;
    WindowKeyboard keyboard {panelWindow};
    std::unique_ptr<ClipboardHistoryPresenter> presenter;
    QProcess receiver;
    // Gathers all output so far, since a report may arrive in several pieces.
    QByteArray received;
};

TEST_F(ClipboardPasteDisplayTest, ReturnInThePanelPastesIntoTheWindowThatWasInFront)
{
    receiver.start(QStringLiteral(LARKSPIRE_CLIPBOARD_TEST_RECEIVER), {});
    ASSERT_TRUE(receiver.waitForReadyRead(10000));
    ASSERT_TRUE(receiver.readAllStandardOutput().contains("ready"));
    // Both sides have to agree: the window system names the receiver, and Qt has noticed that our
    // own window lost the focus. Otherwise the later check for the panel's focus could be met by
    // the old state.
    ASSERT_TRUE(waitUntil([this] { return receiverIsInFront() && QGuiApplication::focusWindow() == nullptr; }))
        << "the receiver never came to the front";

    // The receiver has to be in front when this is posted, as it is the paste's target. The model
    // is expected as soon as the post returns, without a wait.
    notifications.post(QStringLiteral("LarkspireClipboardHistory"));
    ASSERT_NE(presenter->model(), nullptr);
    EXPECT_TRUE(presenter->canPaste());
    ASSERT_TRUE(waitUntil([this] { return keyboard.taken == 1 && QGuiApplication::focusWindow() == &panelWindow; }))
        << "the panel never took the keyboard";

    // No window is named, so the key goes to the focused one; sent before the wait above has
    // succeeded, it could land in the receiver.
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(waitUntil([this] {
        received += receiver.readAllStandardOutput();
        return received.contains("received:pasted from the history");
    })) << received.toStdString();
    // The panel has closed and the keyboard is back with the receiver.
    EXPECT_EQ(presenter->model(), nullptr);
    EXPECT_TRUE(receiverIsInFront());
}

// Debian's xterm and sakura (a VTE terminal, as GNOME's and Xfce's are): the
// entry reaches the program in the terminal, typed by no control character.
TEST_F(ClipboardPasteDisplayTest, ReturnPastesIntoATerminalWithTheTerminalsOwnKeys)
{
    // Has to equal the entry stored in SetUp. Its 23 characters are also the number of bytes `head
    // -c` reads below, which holds only while the text is plain ASCII.
    const QString text = QStringLiteral("pasted from the history");
    struct Terminal {
        QString program;
        // Runs `command` in the terminal.
        std::function<QStringList(const QString& command)> arguments;
    };
    const std::vector<Terminal> terminals {
        {QStringLiteral("xterm"),
            [](const QString& command) {
                // Everything after -e is passed on as separate arguments, so the command needs no
                // quoting.
                return QStringList {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), command};
            }},
        // -x: one command line, which sakura splits itself; its -e takes one string
        // before 3.8.9 and the program's own arguments from 3.8.9 on.
        {QStringLiteral("sakura"),
            [](const QString& command) {
                // The command stands between single quotes, so neither it nor the output path in
                // it may contain one.
                return QStringList {QStringLiteral("-x"), QStringLiteral("sh -c '") + command + u'\''};
            }},
    };
    for (const Terminal& terminal : terminals) {
        SCOPED_TRACE(terminal.program.toStdString());
        ASSERT_FALSE(QStandardPaths::findExecutable(terminal.program).isEmpty()) << "it is not installed";
        // One file for each terminal, xterm.out and sakura.out, so the second round can't read the
        // first one's result.
        const QString output = folder.file(terminal.program + QStringLiteral(".out"));
        // What the terminal's program reads, byte by byte as it comes, without waiting for a line's end.
        const QString command = QStringLiteral("stty -icanon min 1; head -c %1 > %2").arg(text.size()).arg(output);
        // Made anew in each round; if an ASSERT leaves the test early, its destructor ends the
        // terminal.
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Keeps the settings of the user who runs the tests out of the terminal, for programs that
        // look for them in this folder.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
        shell.setProcessEnvironment(environment);
        shell.start(terminal.program, terminal.arguments(command));
        ASSERT_TRUE(shell.waitForStarted());
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<ActiveApplication> front = applications.activeApplication();
            return front && front->processId == shell.processId() && QGuiApplication::focusWindow() == nullptr;
        })) << "the terminal never came to the front";

        // One keyboard object serves both rounds; without the reset the second opening would count
        // to 2 and the wait for 1 would fail.
        keyboard.taken = 0;
        notifications.post(QStringLiteral("LarkspireClipboardHistory"));
        ASSERT_NE(presenter->model(), nullptr);
        EXPECT_TRUE(presenter->canPaste());
        ASSERT_TRUE(waitUntil([this] { return keyboard.taken == 1 && QGuiApplication::focusWindow() == &panelWindow; }))
            << "the panel never took the keyboard";
        ASSERT_TRUE(
            testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
        // The event loop runs meanwhile: the terminal asks this program for the text it pastes.
        EXPECT_TRUE(waitUntil([&] { return shell.state() == QProcess::NotRunning; }))
            << "the terminal's program never read the whole entry";
        // `head` ends after its 23 bytes, and with it the shell and the terminal, so the file is
        // complete by now. A control character typed before the text would take up one of those
        // bytes and make the comparison fail.
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), text);
    }
}

} // namespace
} // namespace larkspire
