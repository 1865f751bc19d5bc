#include "Features/Screenshot/ScreenshotTestSupport.h"

#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Screenshot/ScreenshotNotchContent.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The program on the test display, its home a scratch one with a Screenshots folder.
class ScreenshotNotchDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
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
    // The detection starts after the first frame: a shot taken before it is
    // not seen, so one is taken each second until one shows. The shot's path, empty when none showed.
    QString takeShotUntilShown()
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QString shot = home.screenshots() + QStringLiteral("/shot-%1.png").arg(shotsTaken++);
            QProcess scrot;
            scrot.start(QStringLiteral("scrot"), {QStringLiteral("--overwrite"), shot});
            if (!scrot.waitForFinished(20000) || scrot.exitCode() != 0) {
                ADD_FAILURE() << "scrot is needed for this test: " << scrot.readAllStandardError().toStdString();
                return {};
            }
            if (TestDisplay::waitUntil([this] { return showsScreenshot(); }, 1000)) {
                return shot;
            }
        }
        return {};
    }
    // Rests the pointer on the drawn item's centre.
    bool restPointerOn(QQuickItem* item)
    {
        const QPoint centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    }
    // Rests the pointer on the preview once the drawn notch has grown to it,
    // as a person reaches for the screenshot that flew in.
    bool restPointerOnPreview()
    {
        QRectF placed;
        int unchanged = 0;
        const bool settled = TestDisplay::waitUntil([&] {
            QQuickItem* preview = shownItem(QStringLiteral("screenshotPreview"));
            if (preview == nullptr) {
                return false;
            }
            const QRectF now(preview->mapToGlobal(QPointF(0, 0)), preview->size());
            unchanged = now == placed ? unchanged + 1 : 0;
            placed = now;
            return unchanged >= 20;
        });
        if (!settled) {
            ADD_FAILURE() << "the preview did not come to rest";
            return false;
        }
        const quint64 notch = launched.delegate().window()->winId();
        if (!restPointerOn(shownItem(QStringLiteral("screenshotPreview")))
            || !TestDisplay::waitUntil([&] { return TestDisplay::windowUnderPointer() == notch; })) {
            ADD_FAILURE() << "the pointer is not over the notch, but over " << TestDisplay::windowUnderPointer();
            return false;
        }
        return true;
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

TEST_F(ScreenshotNotchDisplayTest, ItsCopyButtonLeavesThePictureOnTheClipboard)
{
    const QString shot = takeShotUntilShown();
    ASSERT_FALSE(shot.isEmpty());
    ASSERT_TRUE(restPointerOnPreview());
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

// The screenshot's controls show while the pointer is over it: with the hover
// expand interaction a resting pointer keeps it past its auto-hide seconds
// (4 by default) and it leaves once the pointer does; with a tap to expand it
// leaves after its seconds wherever the pointer is.
TEST_F(ScreenshotNotchDisplayTest, ARestingPointerKeepsItOnlyWhenRestingExpands)
{
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    ASSERT_TRUE(restPointerOnPreview());
    EXPECT_FALSE(TestDisplay::waitUntil([this] { return !showsScreenshot(); }, 8000));
    ASSERT_TRUE(restPointerAway());
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return !showsScreenshot(); }));

    settings().notchExpandInteraction.set(NotchExpandInteraction::click);
    ASSERT_FALSE(takeShotUntilShown().isEmpty());
    ASSERT_TRUE(restPointerOnPreview());
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return !showsScreenshot(); }, 8000));
}

} // namespace
} // namespace larkspire
