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

} // namespace
} // namespace larkspire
