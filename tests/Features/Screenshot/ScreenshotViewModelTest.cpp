/*
 * Drives the view model through real files, a fake clipboard and a scratch home, and checks what
 * happens to a screenshot from capture to save, dismissal or deletion. A capture goes in through
 * ingestScreenshot, the view model answers through its callbacks, and the fixture logs those in
 * lists that the tests compare with the files on disk. Hand-overs and staged-file removals run
 * later on the view model's own clock, so a test has to settle before it looks at what follows a
 * dismissal. The last tests load the QML notch view over the same view model and check its drawn
 * corners and the fading of its buttons.
 */
#include "ScreenshotTestSupport.h"

#include "Features/Screenshot/ScreenshotFolders.h"
#include "Features/Screenshot/ScreenshotNotchContent.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/DrawnViews.h"
#include "Support/NotchViews.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace larkspire {
namespace {

using testing::ScratchHome;

QImage picture(const QColor& color = Qt::red, const QSize& size = {640, 400})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Each test gets a fresh home, rig and view model. Ready, saved, dismissed and failed share one
// list, so a test can check their order as well as their number; deletions are kept apart with
// their full paths.
class ScreenshotViewModelTest : public ::testing::Test {
protected:
    ScreenshotViewModelTest()
    {
        vm.onScreenshotReady = [this](const ScreenshotModel& model) { events.append(u"ready:" + name(model)); };
        vm.onScreenshotDismissed = [this] { events.append(QStringLiteral("dismissed")); };
        vm.onScreenshotSaved = [this](const QString& path) { events.append(u"saved:" + QFileInfo(path).fileName()); };
        vm.onScreenshotDeleted = [this](const QString& path) { deleted.append(path); };
        vm.onScreenshotSaveFailed = [this] { events.append(QStringLiteral("failed")); };
    }
    static QString name(const ScreenshotModel& model)
    {
        // A model without a target path gives an empty name, which would show up in the log as a
        // bare "ready:".
        return model.targetPath ? QFileInfo(*model.targetPath).fileName() : QString();
    }
    // A file the user made elsewhere, taken in as a screenshot file.
    void ingestFile(const QString& fileName)
    {
        const QString path = home.desktop() + u'/' + fileName;
        // The file really exists on the desktop, and QImage picks its format from the suffix, so
        // B.jpeg is written as a JPEG.
        picture().save(path);
        vm.ingestScreenshot({picture(), path, fileName}, false);
    }
    // Lets the hand-over (0.35 s) and the staged-file removal (0.5 s) run: all the view model has on its clock.
    void settle()
    {
        // The 20 s is a ceiling, not a delay: the wait ends as soon as nothing is pending. A
        // failed ASSERT here leaves settle() but not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return rig.viewModelClock.pendingCount() == 0; }, 20000));
    }
    QString saved(const QString& fileName) const { return home.screenshots() + u'/' + fileName; }

    // The order of these members matters. The home is built first, so the environment already
    // points into the scratch folder when the rig is built, and it is put back after the rig is
    // gone. The reference to the view model has to follow the rig it points into.
    ScratchHome home;
    testing::ScreenshotRig rig;
    ScreenshotViewModel& vm = rig.viewModel;
    QStringList events;
    QStringList deleted;
};

TEST_F(ScreenshotViewModelTest, ANewcomerSavesAndDismissesTheOneOnShowAndIsShownAfterTheHandOver)
{
    ingestFile(QStringLiteral("A.png"));
    ASSERT_TRUE(vm.activeScreenshot());
    // The view gets the preview as it is, no copy of it encoded and decoded.
    EXPECT_FALSE(vm.activeScreenshot()->previewImage.isNull());
    // Copies of a QImage that share their pixels have the same cache key, while an image decoded
    // anew gets another one. Equal keys therefore prove that the pixels were not duplicated on the
    // way to the view.
    EXPECT_EQ(vm.previewImageValue().value<QImage>().cacheKey(), vm.activeScreenshot()->previewImage.cacheKey());
    ingestFile(QStringLiteral("B.jpeg"));
    ingestFile(QStringLiteral("C.png"));
    // B pushes A out: A is saved, then dismissed. B is not announced yet because its hand-over is
    // still on the clock, and C arriving in the meantime adds no event at all.
    EXPECT_EQ(events,
        (QStringList {QStringLiteral("ready:A.png"), QStringLiteral("saved:A.png"), QStringLiteral("dismissed")}));
    EXPECT_TRUE(QFile::exists(saved(QStringLiteral("A.png"))));
    // The user's own file stays where it was.
    EXPECT_TRUE(QFile::exists(home.desktop() + QStringLiteral("/A.png")));
    settle();
    ASSERT_TRUE(vm.activeScreenshot());
    // B came in as B.jpeg, but its target name has the suffix png.
    EXPECT_EQ(name(*vm.activeScreenshot()), QStringLiteral("B.png"));
    EXPECT_EQ(vm.pendingScreenshots().size(), 1);

    // Dismissing twice, or one not on show, does nothing more.
    const QString shown = vm.screenshotID();
    vm.dismiss(QUuid::createUuid().toString());
    vm.dismiss(shown);
    vm.dismiss(shown);
    // One dismissal is A's, from the hand-over, and one is B's. The unknown id and the repeated
    // call add none.
    EXPECT_EQ(events.count(QStringLiteral("dismissed")), 2);
    settle();
    EXPECT_EQ(name(*vm.activeScreenshot()), QStringLiteral("C.png"));
    EXPECT_TRUE(QFile::exists(saved(QStringLiteral("B.png"))));
}

TEST_F(ScreenshotViewModelTest, SavesTakeTheNextFreeNameAndAMissingFolderKeepsTheScreenshotUntilARetryWorks)
{
    // The name is taken in the save folder beforehand, so the save has to move on to "Shot
    // (1).png". The second save call finds the screenshot already saved and must not produce "Shot
    // (2).png".
    picture().save(saved(QStringLiteral("Shot.png")));
    ingestFile(QStringLiteral("Shot.png"));
    vm.saveToDiskIfNeeded(false);
    vm.saveToDiskIfNeeded(false);
    EXPECT_TRUE(QFile::exists(saved(QStringLiteral("Shot (1).png"))));
    EXPECT_FALSE(QFile::exists(saved(QStringLiteral("Shot (2).png"))));
    vm.dismiss();
    settle();

    // The chosen folder is gone, or lies under a regular file; it is fixed once the error shows.
    const QString missing = home.path() + QStringLiteral("/Missing");
    // This is the very file that ingestFile writes for Shot.png, so in the second case a regular
    // file stands where the path needs a folder. The fix deletes it, and the retry must still
    // succeed although the screenshot's source file is gone.
    const QString blocker = home.desktop() + QStringLiteral("/Shot.png");
    struct Case {
        QString chosen;
        std::function<void()> fix;
    };
    const QList<Case> cases {
        {QStringLiteral("~/Missing"), [&] { QDir().mkpath(missing); }},
        {QStringLiteral("~/Desktop/Shot.png/inner"),
            [&] {
                QFile::remove(blocker);
                QDir().mkpath(blocker + QStringLiteral("/inner"));
            }},
    };
    for (const Case& test : cases) {
        rig.defaults.setValue(ScreenshotFolders::screenshotSavePathKey, test.chosen);
        events.clear();
        ingestFile(QStringLiteral("Shot.png"));
        const QString failing = vm.screenshotID();
        // The newcomer makes the view model save the one on show, and that save fails in the
        // missing folder.
        ingestFile(QStringLiteral("Next.png"));
        EXPECT_EQ(events.last(), QStringLiteral("failed"));
        ASSERT_TRUE(vm.saveError());
        EXPECT_FALSE(vm.saveError()->isEmpty());
        settle();
        // Refused: it stays, the newcomer waits, the picture is not lost.
        EXPECT_EQ(vm.screenshotID(), failing);
        EXPECT_EQ(vm.pendingScreenshots().size(), 1);
        const ScreenshotNotchContent content(vm);
        // The error makes the content 55 taller: 187 with it, 132 once the retry has cleared it.
        EXPECT_EQ(content.size(200, 32), QSizeF(280, 187));
        EXPECT_FALSE(content.appliesPressScale()) << "a press does not shrink the screenshot";

        test.fix();
        vm.retrySaveAndDismiss(failing);
        EXPECT_FALSE(vm.saveError());
        EXPECT_EQ(content.size(200, 32), QSizeF(280, 132));
        EXPECT_TRUE(QFile::exists(ScreenshotFolders::expandingTilde(test.chosen) + QStringLiteral("/Shot.png")));
        settle();
        EXPECT_NE(vm.screenshotID(), failing);
        // Next.png has taken over by now. It is removed so that the next case starts with nothing
        // on show; otherwise its Shot.png would have to wait and the id read as failing would be
        // the wrong one.
        vm.deleteScreenshot();
        settle();
    }
}

TEST_F(ScreenshotViewModelTest, DeletingASystemScreenshotTrashesItsOwnFileAndLeavesTheUsersSameNamedFile)
{
    rig.monitor.onScreenshotCaptured
        = [this](const ScreenshotCapture& capture) { vm.ingestScreenshot(capture, false); };
    // The save folder differs from the folder where the system's screenshot appears, and it
    // already holds a file called Shot.png. A deletion that worked out its path from the save
    // folder and the name would hit the user's file.
    rig.defaults.setValue(ScreenshotFolders::screenshotSavePathKey, QStringLiteral("~/Documents"));
    const QString usersFile = home.path() + QStringLiteral("/Documents/Shot.png");
    picture(Qt::blue).save(usersFile);
    rig.monitor.startMonitoring(false);
    const QString shot = home.screenshots() + QStringLiteral("/Shot.png");
    picture().save(home.path() + QStringLiteral("/Shot.png"));
    // The picture is written outside the screenshot folder and then renamed into it, so the watch
    // sees a complete file appear in one step and not one still being written.
    ASSERT_TRUE(QFile::rename(home.path() + QStringLiteral("/Shot.png"), shot));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm.activeScreenshot().has_value(); }, 3000));
    EXPECT_TRUE(vm.activeScreenshot()->isSystemCapture);

    vm.deleteScreenshot();
    EXPECT_FALSE(QFile::exists(shot));
    EXPECT_TRUE(QFile::exists(usersFile));
    EXPECT_EQ(deleted, QStringList {shot});
    QProcess trash;
    // The child process inherits the scratch XDG_DATA_HOME, so the home trash it lists is the one
    // of this test.
    trash.start(QStringLiteral("trash-list"), {});
    ASSERT_TRUE(trash.waitForFinished(15000));
    const QString listed = QString::fromUtf8(trash.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(shot)) << listed.toStdString() << trash.readAllStandardError().toStdString();
    EXPECT_FALSE(listed.contains(usersFile)) << listed.toStdString();
    settle();
    EXPECT_FALSE(vm.activeScreenshot());
}

TEST_F(ScreenshotViewModelTest, ACopyPutsPngAndTiffOnTheClipboardWhichIsNeverTakenBackAsACapture)
{
    rig.listen();
    // File captures are dropped here, so that the list of clipboard captures alone tells whether
    // the copy came back.
    rig.monitor.onScreenshotCaptured = nullptr;
    rig.monitor.startMonitoring(false);
    ingestFile(QStringLiteral("Copied.png"));
    vm.copyImageToClipboard();
    EXPECT_TRUE(QFile::exists(saved(QStringLiteral("Copied.png"))));
    const QMimeData* data = rig.fakePasteboard.contents();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/tiff")));
    EXPECT_EQ(events.last(), QStringLiteral("dismissed"));
    // Nothing is expected to arrive, so a passing run waits the full 4.5 s.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !rig.clipboard.isEmpty(); }, 4500));
}

TEST_F(ScreenshotViewModelTest, ABareClipboardImageIsStagedPrivatelyAndGoneAfterItLeavesUnsaved)
{
    vm.ingestScreenshot({picture(), std::nullopt, QStringLiteral("Clipboard Screenshot")}, true);
    ASSERT_TRUE(vm.activeScreenshot());
    // A copy, because the staged path is still needed after the dismissal has taken the model off
    // show.
    const ScreenshotModel shown = *vm.activeScreenshot();
    ASSERT_TRUE(shown.tempFilePath);
    EXPECT_TRUE(shown.tempFilePath->startsWith(
        home.path() + QStringLiteral("/run/com.tamberlowen.Larkspire/ClipboardStaging/Screenshot_")));
    EXPECT_TRUE(QFile::exists(*shown.tempFilePath));
    EXPECT_EQ(name(shown), QStringLiteral("Clipboard Screenshot.png"));
    vm.dismiss();
    // The staged file is removed with a delay, so the check has to wait for the clock. Unlike the
    // file captures above, this one is not saved when it is dismissed.
    settle();
    EXPECT_FALSE(QFile::exists(*shown.tempFilePath));
    EXPECT_FALSE(QFile::exists(saved(QStringLiteral("Clipboard Screenshot.png"))));

    // An explicit save moves the staged file instead.
    vm.ingestScreenshot({picture(), std::nullopt, QStringLiteral("Clipboard Screenshot")}, true);
    const QString staged = *vm.activeScreenshot()->tempFilePath;
    vm.showInFileManager();
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_EQ(
        rig.workspace.revealed, QList<QUrl> {QUrl::fromLocalFile(saved(QStringLiteral("Clipboard Screenshot.png")))});
}

TEST_F(ScreenshotViewModelTest, RevealAndEditOpenTheSavedFileAndTheDragCarriesItWithThePicture)
{
    ingestFile(QStringLiteral("Edit.png"));
    // An id that is not on show gives an empty data object, not a null one, and must not cause a
    // save. The drag with the right id does save first, since the URL it carries has to name an
    // existing file.
    std::unique_ptr<QMimeData> other = vm.makeDragData(QUuid::createUuid().toString());
    EXPECT_FALSE(other->hasUrls());
    EXPECT_FALSE(QFile::exists(saved(QStringLiteral("Edit.png"))));
    std::unique_ptr<QMimeData> drag = vm.makeDragData(vm.screenshotID());
    EXPECT_EQ(drag->urls(), QList<QUrl> {QUrl::fromLocalFile(saved(QStringLiteral("Edit.png")))});
    EXPECT_TRUE(drag->hasFormat(QStringLiteral("image/png")));

    vm.openEditingWindow();
    EXPECT_EQ(rig.workspace.opened, QList<QUrl> {QUrl::fromLocalFile(saved(QStringLiteral("Edit.png")))});
    settle();

    // Without a file manager answering, the folder opens.
    rig.workspace.revealAnswers = false;
    ingestFile(QStringLiteral("Reveal.png"));
    vm.showInFileManager();
    EXPECT_EQ(rig.workspace.opened.last(), QUrl::fromLocalFile(home.screenshots()));
}

class ScreenshotNotchViewTest : public ScreenshotViewModelTest {
protected:
    static void SetUpTestSuite() { testing::DrawnView::useSoftwareRenderer(); }

    // The notch view of a screenshot 600 by 170 just taken, drawn in a notch 372 wide.
    std::unique_ptr<testing::DrawnView> drawnNotchView()
    {
        // 600 by 170 is exactly twice 300 by 85, so the fitted picture reaches all four corners of
        // the preview box.
        vm.ingestScreenshot({picture(Qt::white, {600, 170}), std::nullopt, QStringLiteral("Shot")}, false);
        if (!vm.hasScreenshot()) {
            // ADD_FAILURE with a null return stands in for ASSERT, which cannot be used in a
            // function that returns a value. Callers check for null before they use the view.
            ADD_FAILURE() << "the screenshot was not taken in";
            return nullptr;
        }
        QmlModuleImports::addTo(engine);
        QString error;
        std::unique_ptr<QQuickItem> view = testing::createNotchView(engine,
            {QUrl(QStringLiteral("qrc:/Larkspire/Features/Screenshot/Views/ScreenshotNotchView.qml")), &vm, {}}, {},
            &error);
        if (view == nullptr) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        return std::make_unique<testing::DrawnView>(std::move(view), QSize(372, 250));
    }

    // The engine belongs to the fixture and so outlives the view, which each test holds as a
    // local.
    QQmlEngine engine;
};

TEST_F(ScreenshotNotchViewTest, ThePreviewIsCutToItsRoundedCorners)
{
    // The preview box is 300 by 85 in a notch 372 wide: a picture of its shape fills it.
    const std::unique_ptr<testing::DrawnView> shown = drawnNotchView();
    ASSERT_NE(shown, nullptr);
    testing::DrawnView& drawn = *shown;
    ASSERT_TRUE(drawn.isShown());
    const QRect preview = drawn.rectOf("screenshotPreviewClip");
    EXPECT_EQ(preview.size(), QSize(300, 85));
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing::hasRoundedCorners(drawn.picture(), preview); }, 3000));
}

TEST_F(ScreenshotNotchViewTest, TheButtonsFadeInUnderThePointerAndOutWhenItLeaves)
{
    const std::unique_ptr<testing::DrawnView> shown = drawnNotchView();
    ASSERT_NE(shown, nullptr);
    testing::DrawnView& drawn = *shown;
    ASSERT_TRUE(drawn.isShown());
    QQuickItem* buttons = testing::findItem(drawn.view(), QStringLiteral("screenshotButtons"));
    ASSERT_NE(buttons, nullptr);
    // The pointer away from the item: the buttons are hidden and take no clicks.
    const auto movePointerAway = [&drawn] {
        QTest::mouseMove(&drawn.window(), {2, 2});
        QTest::mouseMove(&drawn.window(), {-10, -10});
    };
    movePointerAway();
    // The fade has to be fully out first; otherwise an opacity below 1 after the pointer enters
    // would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons->opacity() == 0; }, 3000));
    EXPECT_FALSE(buttons->isEnabled()) << "hidden buttons take clicks";

    // In: the buttons take clicks at once and fade in, not pop in.
    QTest::mouseMove(&drawn.window(), drawn.rectOf("screenshotPreview").center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons->isEnabled(); }, 3000))
        << "the pointer over the item shows no buttons";
    // Read right after the buttons become enabled, while the fade is still running. The check for
    // a fade out below relies on the same order: enabled state first, then opacity, then the end
    // value.
    EXPECT_LT(buttons->opacity(), 1) << "the buttons pop in";
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons->opacity() == 1; }, 3000));

    // Out: they stop taking clicks at once and fade away.
    movePointerAway();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !buttons->isEnabled(); }, 3000))
        << "the buttons stay after the pointer left";
    EXPECT_GT(buttons->opacity(), 0) << "the buttons vanish at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons->opacity() == 0; }, 3000));
}

} // namespace
} // namespace larkspire
