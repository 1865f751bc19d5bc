/*
 * Runs the screenshot detection against real programs on a real display: scrot saves a file into a
 * watched folder, and xclip offers data on the system clipboard. The rig joins the monitor and the
 * view model to that clipboard, and captures arrive through the event loop, which is why the tests
 * wait with qWaitFor.
 */
#include "Features/Screenshot/ScreenshotTestSupport.h"

#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Support/DBusOrder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::ScratchHome;

// xclip offering `data` as `type` until another program takes the clipboard.
class XclipOffer {
public:
    XclipOffer(const QString& type, const QByteArray& data)
    {
        xclip_.start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type,
                QStringLiteral("-i")});
        EXPECT_TRUE(xclip_.waitForStarted(5000));
        xclip_.write(data);
        // xclip reads its input to the end before it offers anything, so the channel must be
        // closed.
        xclip_.closeWriteChannel();
    }
    ~XclipOffer()
    {
        xclip_.kill();
        xclip_.waitForFinished(3000);
    }
    XclipOffer(const XclipOffer&) = delete;
    XclipOffer& operator=(const XclipOffer&) = delete;

private:
    QProcess xclip_;
};

class ScreenshotDesktopDisplayTest : public ::testing::Test {
protected:
    ScratchHome home;
    // The rig is given a pointer to this clipboard, so it has to be built before the rig and
    // outlive it.
    QtClipboardPasteboard clipboard;
    testing::ScreenshotRig rig {&clipboard};
};

TEST_F(ScreenshotDesktopDisplayTest, AScreenshotScrotSavesIntoTheFolderBecomesTheOneOnShow)
{
    rig.monitor.startMonitoring(true);
    // The folders are watched once the start returns; what it posted has run after this.
    ASSERT_TRUE(testing::runPostedEvents());
    QProcess scrot;
    QElapsedTimer sinceClose;
    const QString shot = home.screenshots() + QStringLiteral("/scrot-shot.png");
    // Without --overwrite scrot picks another name when the file exists, and the path compared
    // below would not match.
    scrot.start(QStringLiteral("scrot"), {QStringLiteral("--overwrite"), shot});
    ASSERT_TRUE(scrot.waitForFinished(20000)) << "scrot is needed for this test";
    ASSERT_EQ(scrot.exitCode(), 0) << scrot.readAllStandardError().toStdString();
    // Started after scrot has exited, so the 1.5 s limit measures the detection and not the time
    // scrot took.
    sinceClose.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.viewModel.activeScreenshot().has_value(); }, 3000));
    EXPECT_LT(sinceClose.elapsed(), 1500);
    const ScreenshotModel& shown = *rig.viewModel.activeScreenshot();
    EXPECT_TRUE(shown.isSystemCapture);
    EXPECT_EQ(shown.filePath, shot);
    EXPECT_FALSE(shown.previewImage.isNull());
    // The longer side of the preview is limited to 900 pixels.
    EXPECT_LE(std::max(shown.previewImage.width(), shown.previewImage.height()), 900);
}

TEST_F(ScreenshotDesktopDisplayTest, XclipOffersOfAPictureAndOfAFileListBecomeClipboardCaptures)
{
    rig.listen();
    rig.monitor.startMonitoring(false);
    const QString path = home.desktop() + QStringLiteral("/offered.png");
    ASSERT_TRUE(testing::opaquePicture(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    {
        XclipOffer offer(QStringLiteral("image/png"), file.readAll());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.clipboard.isEmpty(); }, 5000));
        EXPECT_EQ(rig.clipboard.last().fileName, QStringLiteral("Clipboard Screenshot"));
        EXPECT_EQ(rig.clipboard.last().image.size(), QSize(640, 400));
    }
    {
        // A URI list ends each entry with CRLF. This offer carries the file's address and not its
        // pixels, so the capture is expected to name the path.
        XclipOffer offer(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        // The first capture is still in the list, so waiting for a non-empty list would succeed at
        // once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.clipboard.size() >= 2; }, 5000));
        EXPECT_EQ(rig.clipboard.last().filePath, path);
    }
}

} // namespace
} // namespace larkspire
