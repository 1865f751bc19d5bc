#include "App/DialogColorPanel.h"
#include "App/DialogFolderChooser.h"
#include "App/DialogOpenFileChooser.h"
#include "App/DialogSaveLocationChooser.h"
#include "App/DialogWarningMessage.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace larkspire {
namespace {

using namespace Qt::StringLiterals;
namespace TestDisplay = testing::TestDisplay;

using Answers = std::vector<std::optional<QString>>;

// One step of the person at the keyboard: xdotool's "key" with key names, or "type" with text.
struct Keystroke {
    QString command;
    QString keys;
};

// The program's dialogs as the person meets them: each comes up in its window
// with the keyboard, and what is typed there reaches the dialog, which answers
// it. In a home of the test's own, where the file dialogs open.
class DialogKeyboardDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        qputenv("HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(QDir(home.path()).mkdir(u"Projects"_s));
        QFile picture(home.file(u"picture.png"_s));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }
    void TearDown() override { qputenv("HOME", savedHome); }

    // Whether `window` comes up with the keyboard, its dialog drawn in it: no
    // window of its own laid over it, which the keyboard would not reach. The
    // window manager too has made it active: a window shown again right after it
    // was hidden may still hold Qt's focus before the server shows it.
    static bool comesUpWithTheKeyboard(const QQuickWindow* window)
    {
        return TestDisplay::waitUntil([window] {
            if (window == nullptr || !window->isExposed() || !window->isActive()
                || TestDisplay::activeWindow() != window->winId()) {
                return false;
            }
            const QWindowList windows = QGuiApplication::topLevelWindows();
            return std::none_of(windows.begin(), windows.end(),
                [window](const QWindow* other) { return other->isVisible() && other->transientParent() == window; });
        });
    }
    static bool press(const std::vector<Keystroke>& keystrokes)
    {
        return std::all_of(keystrokes.begin(), keystrokes.end(), [](const Keystroke& keystroke) {
            return TestDisplay::run(u"xdotool"_s, {keystroke.command, keystroke.keys});
        });
    }

    testing::TemporaryFolder home;
    const QByteArray savedHome = qgetenv("HOME");
    Answers answers;
    const std::function<void(const std::optional<QString>&)> record
        = [this](const std::optional<QString>& path) { answers.push_back(path); };
};

TEST_F(DialogKeyboardDisplayTest, EachFileDialogAnswersWhatIsTyped)
{
    DialogOpenFileChooser files;
    DialogFolderChooser folders;
    DialogSaveLocationChooser saves;
    const QString picture = home.file(u"picture.png"_s);
    struct Case {
        const char* what;
        std::function<QQuickWindow*()> open;
        std::vector<Keystroke> keystrokes;
        std::optional<QString> answer;
    };
    const std::vector<Case> cases {
        {"a path typed into the open dialog's location",
            [&] {
                files.begin({u"Choose a file to convert"_s, u"Choose"_s, {}, true}, record);
                return files.window();
            },
            {{u"key"_s, u"ctrl+l"_s}, {u"type"_s, picture}, {u"key"_s, u"Return"_s}}, picture},
        {"the open dialog dismissed with Escape",
            [&] {
                files.begin({u"Choose a Lock Sound"_s, u"Choose"_s, {}}, record);
                return files.window();
            },
            {{u"key"_s, u"Escape"_s}}, std::nullopt},
        {"a path typed into the save dialog's location, the default suffix added",
            [&] {
                saves.begin({u"Report.txt"_s, u"Export Diagnostics"_s}, record);
                return saves.window();
            },
            {{u"key"_s, u"ctrl+l"_s}, {u"type"_s, home.file(u"notes"_s)}, {u"key"_s, u"Return"_s}},
            home.file(u"notes.txt"_s)},
        {"the folder dialog dismissed with Escape",
            [&] {
                folders.begin({u"Choose a Folder"_s, u"Choose"_s}, record);
                return folders.window();
            },
            {{u"key"_s, u"Escape"_s}}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        answers.clear();
        QQuickWindow* window = each.open();
        ASSERT_TRUE(comesUpWithTheKeyboard(window));
        ASSERT_TRUE(press(each.keystrokes));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !answers.empty(); })) << "the dialog answered nothing";
        EXPECT_EQ(answers, Answers {each.answer});
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !window->isVisible(); }));
    }
}

// A folder typed as the location of each folder dialog, the folder chooser's
// and the one a click on the button beside the open dialog swaps in, which
// leaves the request open: the dialog shows that folder.
TEST_F(DialogKeyboardDisplayTest, EachFolderDialogGoesToTheFolderTypedAsItsLocation)
{
    DialogFolderChooser folders;
    DialogOpenFileChooser files;
    const std::vector<std::pair<const char*, std::function<QObject*()>>> cases {
        {"the folder chooser",
            [&]() -> QObject* {
                folders.begin({u"Choose a Folder"_s, u"Choose"_s}, record);
                return comesUpWithTheKeyboard(folders.window()) ? folders.window()->property("dialog").value<QObject*>()
                                                                : nullptr;
            }},
        {"the open dialog's folder dialog",
            [&]() -> QObject* {
                files.begin({u"Choose a file to convert"_s, u"Choose"_s, {}, true}, record);
                QQuickWindow* window = files.window();
                if (!comesUpWithTheKeyboard(window)) {
                    return nullptr;
                }
                const auto* swap = window->findChild<QQuickItem*>(u"swapDialogButton"_s);
                auto* dialog = window->property("folderDialog").value<QObject*>();
                const bool swapped = swap != nullptr && dialog != nullptr
                    && TestDisplay::clickOn(
                        window->winId(), swap->mapToGlobal(QPointF(swap->width() / 2, swap->height() / 2)).toPoint())
                    && TestDisplay::waitUntil([dialog] { return dialog->property("visible").toBool(); });
                return swapped ? dialog : nullptr;
            }},
    };
    const QString projects = home.file(u"Projects"_s);
    for (const auto& [what, open] : cases) {
        SCOPED_TRACE(what);
        answers.clear();
        QObject* dialog = open();
        ASSERT_NE(dialog, nullptr) << "the folder dialog did not come up with the keyboard";
        ASSERT_TRUE(press({{u"key"_s, u"ctrl+l"_s}, {u"type"_s, projects}, {u"key"_s, u"Return"_s}}));
        EXPECT_TRUE(TestDisplay::waitUntil(
            [&] { return dialog->property("currentFolder").toUrl() == QUrl::fromLocalFile(projects); }));
        EXPECT_TRUE(answers.empty()) << "the request ended";
        QMetaObject::invokeMethod(dialog, "reject");
    }
}

// The warning and the colour panel closed by Escape.
TEST_F(DialogKeyboardDisplayTest, TheWarningAndTheColourPanelCloseFromTheKeyboard)
{
    const std::vector<std::tuple<const char*, std::function<QQuickWindow*()>, QString>> cases {
        {"the warning",
            [] {
                DialogWarningMessage::show(u"Save Image"_s, u"Permission denied"_s);
                return DialogWarningMessage::window();
            },
            u"Escape"_s},
        {"the colour panel",
            [] {
                DialogColorPanel::show(QColor(255, 0, 0));
                return DialogColorPanel::window();
            },
            u"Escape"_s},
    };
    for (const auto& [what, open, key] : cases) {
        SCOPED_TRACE(what);
        QQuickWindow* window = open();
        ASSERT_TRUE(comesUpWithTheKeyboard(window));
        ASSERT_TRUE(press({{u"key"_s, key}}));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !window->isVisible(); }));
    }
}

} // namespace
} // namespace larkspire
