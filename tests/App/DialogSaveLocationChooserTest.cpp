/*
 * Drives the save and open file choosers through the Qt Quick dialogs inside their windows. The
 * begin helpers start a request, wait until the window is exposed and return an object from it, on
 * which a test invokes accept, reject or clicked in place of a person. Answers are collected in
 * order, a path for a choice and nullopt for none, so a test can check both their number and their
 * values. One chooser serves several requests in turn, and a new request cancels one that is still
 * open. The home folder has to be set before a request begins, since that is where a dialog opens
 * when no folder is given.
 */
#include "App/DialogSaveLocationChooser.h"
#include "App/DialogOpenFileChooser.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The save dialog driven through its Qt Quick dialog, as the person's choice would,
// in an empty home of the test's own: the dialog's list selects the first folder
// where it opens, so what the session's home holds would steer the answer.
class DialogSaveLocationChooserTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, because the renderer has to be chosen before
    // a Qt Quick window exists.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // The members are initialised before this body runs, so the folder exists and `savedHome`
    // already holds the original value when HOME is replaced.
    DialogSaveLocationChooserTest() { qputenv("HOME", QFile::encodeName(home.path())); }
    ~DialogSaveLocationChooserTest() override { qputenv("HOME", savedHome); }

    // Begins a request and returns the dialog inside the window. It uses EXPECT because
    // GoogleTest's ASSERT macros cannot leave a function that returns a value, so the callers
    // check the pointer for null themselves.
    QObject* begin(SaveLocationChooser::Request request)
    {
        chooser.begin(request, [this](const std::optional<QString>& path) { answers.push_back(path); });
        EXPECT_NE(chooser.window(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.window()));
        return chooser.window()->property("dialog").value<QObject*>();
    }

    static SaveLocationChooser::Request imageRequest()
    {
        return {QStringLiteral("Clipboard Image.png"), QStringLiteral("Save Image"),
            QStringLiteral("PNG image (*.png)"), QStringLiteral("png")};
    }

    // Declared first, so the folder is there for the constructor and is removed after the chooser
    // is gone.
    testing::TemporaryFolder home;
    const QByteArray savedHome = qgetenv("HOME");
    DialogSaveLocationChooser chooser;
    std::vector<std::optional<QString>> answers;
};

TEST_F(DialogSaveLocationChooserTest, OffersTheSuggestedNameInTheHomeFolderAndAnswersTheChosenPath)
{
    QObject* dialog = begin(imageRequest());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Save Image"));
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(QDir::homePath()));
    // Found by its object name in the dialog, so these tests depend on that name staying as it is.
    QObject* nameField = chooser.window()->findChild<QObject*>(QStringLiteral("fileNameTextField"));
    ASSERT_NE(nameField, nullptr);
    EXPECT_EQ(nameField->property("text").toString(), QStringLiteral("Clipboard Image.png"));
    EXPECT_EQ(chooser.window()->modality(), Qt::NonModal);
    // Opening the dialog answers nothing; the callback runs only after the choice below.
    EXPECT_TRUE(answers.empty());

    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(answers.size(), 1U);
    // Nothing was typed or selected, so the answer is the suggested name in the folder where the
    // dialog opened.
    EXPECT_EQ(answers.front(), QDir::home().filePath(QStringLiteral("Clipboard Image.png")));
    EXPECT_FALSE(chooser.window()->isVisible());
}

TEST_F(DialogSaveLocationChooserTest, OffersOnlyTheRequestedKindOfFile)
{
    QObject* dialog = begin(imageRequest());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList {QStringLiteral("PNG image (*.png)")});
    const QObject* filter = dialog->property("selectedNameFilter").value<QObject*>();
    ASSERT_NE(filter, nullptr);
    // The dialog has to parse the text of the filter: "PNG image (*.png)" must come out as the
    // single pattern "*.png", or no file would be filtered.
    EXPECT_EQ(filter->property("globs").toStringList(), QStringList {QStringLiteral("*.png")});
    // Answers the request before the test ends: the callback writes to `answers`, which is
    // declared after the chooser and so destroyed before it.
    QMetaObject::invokeMethod(dialog, "reject");
}

TEST_F(DialogSaveLocationChooserTest, AddsTheDefaultSuffixToANameWithout)
{
    // The request names neither a kind of file nor a suffix, so the suffix has to come from the
    // suggested name: "Report.txt" gives "txt", and the typed "notes" becomes "notes.txt".
    QObject* dialog = begin({QStringLiteral("Report.txt"), QStringLiteral("Export Diagnostics")});
    ASSERT_NE(dialog, nullptr);
    // The person types a name without a suffix.
    QObject* nameField = chooser.window()->findChild<QObject*>(QStringLiteral("fileNameTextField"));
    ASSERT_NE(nameField, nullptr);
    nameField->setProperty("text", QStringLiteral("notes"));
    // Setting the text from code does not emit this signal, as finished typing would, so it is
    // sent by hand for the dialog to take up the new name.
    QMetaObject::invokeMethod(nameField, "editingFinished");
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front(), QDir::home().filePath(QStringLiteral("notes.txt")));
}

TEST_F(DialogSaveLocationChooserTest, AnswersNothingWhenCancelledOrClosed)
{
    QObject* dialog = begin(imageRequest());
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.back(), std::nullopt);
    EXPECT_FALSE(chooser.window()->isVisible());

    // The window closed, and a request still open when a new one begins.
    begin(imageRequest());
    // Closing the window counts as a cancel and gives exactly one answer, just as the dialog's own
    // reject does.
    chooser.window()->close();
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers.back(), std::nullopt);
    begin(imageRequest());
    // The third request is still open here, so beginning the fourth answers the third with nullopt
    // while the fourth stays on screen, unanswered.
    dialog = begin(imageRequest());
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers.back(), std::nullopt);
    EXPECT_TRUE(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(dialog, "reject");
    // Four requests were begun and four answers came, so none was answered twice or forgotten.
    EXPECT_EQ(answers.size(), 4U);
}

TEST_F(DialogSaveLocationChooserTest, OpensInTheRequestedFolderWithTheRequestedButtonAndAnyKindOfFile)
{
    testing::TemporaryFolder folder;
    // The empty kind and suffix mean any file: the dialog gets no name filters, and the suggested
    // name, which has a suffix of its own, comes back unchanged.
    SaveLocationChooser::Request request {
        QStringLiteral("photo-converted.jpg"), QStringLiteral("Choose where to save the converted file."), {}, {}};
    request.folder = folder.path();
    request.acceptLabel = QStringLiteral("Convert");
    QObject* dialog = begin(request);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(folder.path()));
    EXPECT_EQ(dialog->property("acceptLabel").toString(), QStringLiteral("Convert"));
    EXPECT_TRUE(dialog->property("nameFilters").toStringList().isEmpty());
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front(), folder.file(QStringLiteral("photo-converted.jpg")));

    // The next request without them has the home folder and "Save" again.
    dialog = begin(imageRequest());
    // The same chooser and window are used again, so a folder or label left over from the request
    // before would show here.
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(QDir::homePath()));
    EXPECT_EQ(dialog->property("acceptLabel").toString(), QStringLiteral("Save"));
    QMetaObject::invokeMethod(dialog, "reject");
}

TEST_F(DialogSaveLocationChooserTest, AModalRequestWaitsForTheAnswerWhileOtherWindowsTakeNoInput)
{
    // Scheduled beforehand because runModal does not return until there is an answer. The zero
    // timer fires once the event loop inside that call runs, when the window is up and its
    // modality can be read.
    QTimer::singleShot(0, &chooser, [this] {
        EXPECT_EQ(chooser.window()->modality(), Qt::ApplicationModal);
        QMetaObject::invokeMethod(chooser.window()->property("dialog").value<QObject*>(), "accept");
    });
    // The modal form returns the path itself, so the fixture's list of answers plays no part.
    EXPECT_EQ(chooser.runModal(imageRequest()), QDir::home().filePath(QStringLiteral("Clipboard Image.png")));
}

// The open dialog: the requested kinds of file, its texts, and each request answered once.
TEST(DialogOpenFileChooserTest, OffersTheRequestedKindsAndAnswersEachRequestOnce)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    DialogOpenFileChooser chooser;
    std::vector<std::optional<QString>> answers;
    // Begins the same request each time and returns the dialog, so the second call below can show
    // what happens to the first request.
    const auto begin = [&] {
        chooser.begin(
            {QStringLiteral("Choose a Lock Sound"), QStringLiteral("Choose"), {QStringLiteral("Audio (*.ogg *.wav)")}},
            [&answers](const std::optional<QString>& path) { answers.push_back(path); });
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.window()));
        return chooser.window()->property("dialog").value<QObject*>();
    };
    QObject* dialog = begin();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Choose a Lock Sound"));
    EXPECT_EQ(dialog->property("acceptLabel").toString(), QStringLiteral("Choose"));
    EXPECT_EQ(dialog->property("fileMode").toInt(), 0) << "one existing file";
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList {QStringLiteral("Audio (*.ogg *.wav)")});
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(QDir::homePath()));

    // A second request while one is open cancels the first; closing answers none.
    begin();
    EXPECT_EQ(answers, (std::vector<std::optional<QString>> {std::nullopt}));
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_EQ(answers, (std::vector<std::optional<QString>> {std::nullopt, std::nullopt}));
    EXPECT_FALSE(chooser.window()->isVisible());
}

TEST(DialogOpenFileChooserTest, WhereAFolderMayBeChosenTheFolderDialogTakesTheFileDialogsPlace)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // A home of the test's own with one folder in it: the folder dialog selects
    // the first folder where it opens and has none to choose in a folder without
    // any, so in a shared home the answer hung on what other tests had made there.
    testing::TemporaryFolder home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Projects")));
    const QByteArray savedHome = qgetenv("HOME");
    // Comes after the original value is saved and before the chooser begins a request, as the
    // dialog opens in the home folder of that moment.
    qputenv("HOME", QFile::encodeName(home.path()));
    // Puts HOME back however the test ends, also when a failed ASSERT returns early, so the tests
    // after it do not inherit a folder that has been removed.
    const auto restoreHome = qScopeGuard([&savedHome] { qputenv("HOME", savedHome); });
    DialogOpenFileChooser chooser;
    std::vector<std::optional<QString>> answers;
    // Returns the button that swaps the two dialogs, not a dialog. It is found whether or not
    // folders are allowed; only its visibility differs.
    const auto begin = [&](bool allowsFolders) {
        chooser.begin({QStringLiteral("Choose a file to convert"), QStringLiteral("Choose"), {}, allowsFolders},
            [&answers](const std::optional<QString>& path) { answers.push_back(path); });
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.window()));
        return chooser.window()->findChild<QObject*>(QStringLiteral("swapDialogButton"));
    };
    QObject* swap = begin(false);
    ASSERT_NE(swap, nullptr);
    EXPECT_FALSE(swap->property("visible").toBool()) << "files only";
    QMetaObject::invokeMethod(chooser.window()->property("dialog").value<QObject*>(), "reject");
    ASSERT_EQ(answers.size(), 1U);

    swap = begin(true);
    EXPECT_TRUE(swap->property("visible").toBool());
    // Stands for a press of the button. The swap happens within the one request: the window stays,
    // and the answer is still to come.
    QMetaObject::invokeMethod(swap, "clicked");
    EXPECT_EQ(answers.size(), 1U) << "swapping answers nothing";
    EXPECT_TRUE(chooser.window()->isVisible());
    QObject* folders = chooser.window()->property("folderDialog").value<QObject*>();
    ASSERT_NE(folders, nullptr);
    EXPECT_TRUE(folders->property("visible").toBool()) << "the folder dialog is open";
    EXPECT_EQ(folders->property("acceptLabel").toString(), QStringLiteral("Choose"));
    // Accepted without selecting anything. The folder dialog has already selected the first folder
    // where it opened, and "Projects" is the only one there.
    QMetaObject::invokeMethod(folders, "accept");
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers.back(), home.file(QStringLiteral("Projects"))) << "the folder in the one where it opened";
    EXPECT_FALSE(chooser.window()->isVisible());

    // Swapped back and cancelled: one answer, none.
    swap = begin(true);
    // The first press goes to the folder dialog and the second back to the file dialog, whose
    // cancel then ends the request. The count goes from two to three, so neither swap answered
    // anything.
    QMetaObject::invokeMethod(swap, "clicked");
    QMetaObject::invokeMethod(swap, "clicked");
    QMetaObject::invokeMethod(chooser.window()->property("dialog").value<QObject*>(), "reject");
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers.back(), std::nullopt);
}

} // namespace
} // namespace larkspire
