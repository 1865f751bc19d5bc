#include "Features/Screenshot/ScreenshotTestSupport.h"

#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Notch/TestNotchContent.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/ScreenRecording/ScreenRecordingFeatureModule.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"
#include "Features/Screenshot/ScreenshotFeatureModule.h"
#include "Features/Screenshot/ScreenshotMonitorService.h"
#include "Features/Screenshot/ScreenshotNotchContent.h"
#include "Features/Screenshot/ScreenshotViewModel.h"
#include "Support/LogRecorder.h"
#include "Support/QuickItems.h"
#include "Support/ScreenPixels.h"
#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The program on the test display, its home a scratch one with a Screenshots folder.
class ScreenshotNotchDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(launched.launch());
    }

    bool showsScreenshot()
    {
        const NotchModel& model = launched.delegate().container().notchViewModel().notchModel();
        for (const NotchContentPointer& content : {model.liveActivityContent, model.temporaryNotificationContent}) {
            if (content && content->id() == ScreenshotNotchContent::contentID()) {
                return true;
            }
        }
        return false;
    }
    ScreenshotViewModel* screenshots()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (const auto* feature = dynamic_cast<const ScreenshotFeatureModule*>(module.get())) {
                return feature->viewModel();
            }
        }
        return nullptr;
    }
    // One shot, taken once the detection (which starts after the first frame)
    // runs: a second shot would queue behind it and take its place. The shot's
    // path, empty when it did not show.
    QString takeShotUntilShown()
    {
        if (!TestDisplay::waitUntil(
                [this] { return screenshots() != nullptr && screenshots()->monitorService().isMonitoring(); })) {
            ADD_FAILURE() << "the screenshot detection did not start";
            return {};
        }
        const QString shot = home.screenshots() + QStringLiteral("/shot-%1.png").arg(shotsTaken++);
        QProcess scrot;
        scrot.start(QStringLiteral("scrot"), {QStringLiteral("--overwrite"), shot});
        if (!scrot.waitForFinished(20000) || scrot.exitCode() != 0) {
            ADD_FAILURE() << "scrot is needed for this test: " << scrot.readAllStandardError().toStdString();
            return {};
        }
        return TestDisplay::waitUntil([this] { return showsScreenshot(); }) ? shot : QString();
    }
    // Rests the pointer where the notch grows to as soon as the screenshot's
    // view shows, as a person reaches for the picture that flew in: the growth
    // is not waited for, on a slow display it outlasts the auto-hide.
    bool restPointerOnScreenshot()
    {
        if (!TestDisplay::waitUntil([this] { return shownItem(QStringLiteral("screenshotNotchView")) != nullptr; })) {
            ADD_FAILURE() << "the screenshot's view did not show";
            return false;
        }
        const QRect window = launched.delegate().window()->geometry();
        const QSizeF notch = launched.delegate().container().notchViewModel().displayedSize();
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(window.center().x()),
                QString::number(window.top() + int(notch.height() / 2))});
    }
    bool isHovered()
    {
        QQuickItem* view = shownItem(QStringLiteral("screenshotNotchView"));
        return view != nullptr && view->property("isHovering").toBool();
    }
    ScreenRecordingSettingsStore& captureSettings()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (const auto* feature = dynamic_cast<const ScreenRecordingFeatureModule*>(module.get())) {
                return *feature->settings();
            }
        }
        throw std::logic_error("no screen capture module");
    }
    // True once the drawn preview has kept its place for a while.
    bool waitForPreviewAtRest()
    {
        QRectF placed;
        int unchanged = 0;
        return TestDisplay::waitUntil([&] {
            QQuickItem* preview = shownItem(QStringLiteral("screenshotPreview"));
            if (preview == nullptr) {
                return false;
            }
            const QRectF now(preview->mapToGlobal(QPointF(0, 0)), preview->size());
            unchanged = now == placed ? unchanged + 1 : 0;
            placed = now;
            return unchanged >= 20;
        });
    }
    bool restPointerAway()
    {
        return TestDisplay::run(
            QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700")});
    }
    ApplicationSettingsStore& settings() { return launched.delegate().container().settingsViewModel().application(); }
    // What another program reads from the clipboard as `type`, the event loop
    // running meanwhile so that the program can answer.
    static QByteArray clipboardAs(const QString& type)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                type});
        if (!TestDisplay::waitUntil([&] { return xclip.state() == QProcess::NotRunning; })) {
            return {};
        }
        return xclip.readAllStandardOutput();
    }
    QQuickItem* shownItem(const QString& name)
    {
        QQuickItem* item = testing::findItem(launched.delegate().window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }

    testing::ScratchHome home;
    testing::LaunchedNotchDelegate launched;
    int shotsTaken = 0;
};

TEST_F(ScreenshotNotchDisplayTest, AShotScrotSavesIntoScreenshotsShowsInTheNotchWithItsPicture)
{
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    ASSERT_TRUE(TestDisplay::waitUntil([this] { return shownItem(QStringLiteral("screenshotNotchView")) != nullptr; }));
    EXPECT_NE(shownItem(QStringLiteral("screenshotPreviewImage")), nullptr);

    EXPECT_EQ(testing::shownLocalisationKeys(launched.delegate().window()->contentItem()), QStringList());
}

bool isPictureRed(const std::optional<QRgb>& pixel)
{
    return pixel && qRed(*pixel) > 150 && qGreen(*pixel) < 90 && qBlue(*pixel) < 90;
}

// A red picture saved into the Screenshots folder, the pointer low on the
// screen: its ghost rises from the pointer showing the picture, and the notch
// then shows it as its preview, the very picture the view model made.
TEST_F(ScreenshotNotchDisplayTest, ItsGhostFliesUpShowingThePictureAndItLandsAsThePreview)
{
    ASSERT_TRUE(TestDisplay::waitUntil(
        [this] { return screenshots() != nullptr && screenshots()->monitorService().isMonitoring(); }));
    ASSERT_TRUE(TestDisplay::run(
        QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("600")}));
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(QColor(220, 30, 30));
    ASSERT_TRUE(picture.save(home.screenshots() + QStringLiteral("/red.png")));

    const testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    // The middle of the flying window, wherever it has got to, shows the picture.
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == u"Screenshot"
                && isPictureRed(screen.at(window->geometry().center()))) {
                return true;
            }
        }
        return false;
    })) << "the ghost never showed the picture";

    ASSERT_TRUE(waitForPreviewAtRest());
    QQuickItem* preview = shownItem(QStringLiteral("screenshotPreviewImage"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(screenshots()->activeScreenshot());
    EXPECT_EQ(preview->property("image").value<QImage>().cacheKey(),
        screenshots()->activeScreenshot()->previewImage.cacheKey());
    const QPointF middle = preview->mapToGlobal(QPointF(preview->width() / 2, preview->height() / 2));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isPictureRed(screen.at(middle.toPoint())); }))
        << "the preview does not show the picture";
}

// Copy, clicked as the user does: with the defaults (auto-hide on, resting on
// the notch expands it), the resting pointer keeps the screenshot while it is
// clicked; with auto-hide off it stays until an action ends it, and with a tap
// to expand the pointer on it opens no home pages over it.
struct CopySettings {
    const char* name;
    bool autoHides;
    NotchExpandInteraction expandInteraction;
};

class ScreenshotCopyDisplayTest : public ScreenshotNotchDisplayTest,
                                  public ::testing::WithParamInterface<CopySettings> { };

TEST_P(ScreenshotCopyDisplayTest, ItsCopyButtonLeavesThePictureOnTheClipboard)
{
    captureSettings().isScreenshotAutoHideEnabled.set(GetParam().autoHides);
    settings().notchExpandInteraction.set(GetParam().expandInteraction);
    const QString shot = takeShotUntilShown();
    ASSERT_FALSE(shot.isEmpty());
    ASSERT_TRUE(restPointerOnScreenshot());
    ASSERT_TRUE(TestDisplay::waitUntil([this] { return isHovered(); }));
    ASSERT_TRUE(waitForPreviewAtRest());
    QQuickItem* copy = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        copy = shownItem(QStringLiteral("screenshotCopyButton"));
        QQuickItem* buttons = shownItem(QStringLiteral("screenshotButtons"));
        return copy != nullptr && buttons != nullptr && buttons->isEnabled() && buttons->opacity() == 1.0;
    }));
    const QPoint centre = copy->mapToGlobal(QPointF(copy->width() / 2, copy->height() / 2)).toPoint();
    ASSERT_TRUE(TestDisplay::clickOn(launched.delegate().window()->winId(), centre));

    QImage pasted;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        pasted = QImage::fromData(clipboardAs(QStringLiteral("image/png")), "PNG");
        return !pasted.isNull();
    }));
    EXPECT_EQ(pasted.size(), QImage(shot).size());
}

INSTANTIATE_TEST_SUITE_P(Settings, ScreenshotCopyDisplayTest,
    ::testing::Values(CopySettings {"ByDefault", true, NotchExpandInteraction::hover},
        CopySettings {"KeptWithATapToExpand", false, NotchExpandInteraction::click}),
    [](const ::testing::TestParamInfo<CopySettings>& copied) { return std::string(copied.param.name); });

// The screenshot's controls show while the pointer is over it: with the hover
// expand interaction a resting pointer keeps it past its auto-hide seconds
// (5 here, the longest) and it leaves once the pointer does; with a tap to
// expand it leaves after its seconds wherever the pointer is.
TEST_F(ScreenshotNotchDisplayTest, ARestingPointerKeepsItOnlyWhenRestingExpands)
{
    captureSettings().screenshotTemporaryActivityDuration.set(5);
    const testing::LogRecorder engine("larkspire.core.engine");
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    ASSERT_TRUE(restPointerOnScreenshot());
    ASSERT_TRUE(TestDisplay::waitUntil([this] { return isHovered() || !showsScreenshot(); }));
    ASSERT_TRUE(showsScreenshot()) << "it left before the notch grew under the pointer";
    // Its seconds are up while the pointer rests on it.
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        return engine.contains(QStringLiteral("time is up: it stays while the pointer rests on it"))
            || !showsScreenshot();
    }));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [this] { return !launched.delegate().container().notchViewModel().engine().isProcessingQueue(); }));
    EXPECT_TRUE(showsScreenshot());
    ASSERT_TRUE(restPointerAway());
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return !showsScreenshot(); }));

    settings().notchExpandInteraction.set(NotchExpandInteraction::click);
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    ASSERT_TRUE(restPointerOnScreenshot());
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return !showsScreenshot(); }, 9000));
}

// The screenshot's dismissal hides the notice on show over it, not only its own.
TEST_F(ScreenshotNotchDisplayTest, ItsDismissalHidesTheNoticeShownOverIt)
{
    captureSettings().isScreenshotAutoHideEnabled.set(false);
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    NotchViewModel& notch = launched.delegate().container().notchViewModel();
    notch.send(NotchState::showTemporaryNotification(
        std::make_shared<testing::TestNotchContent>(testing::TestContentOptions {.id = QStringLiteral("notice")}), 60));
    const auto noticeShows = [&] {
        const NotchContentPointer& notice = notch.notchModel().temporaryNotificationContent;
        return notice != nullptr && notice->id() == u"notice";
    };
    ASSERT_TRUE(TestDisplay::waitUntil(noticeShows));

    screenshots()->dismiss();
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !showsScreenshot() && !noticeShows(); }));
}

} // namespace
} // namespace larkspire
