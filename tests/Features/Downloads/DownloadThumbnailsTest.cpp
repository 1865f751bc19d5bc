/*
 * Checks how thumbnails are taken from the freedesktop cache and, when none fits, asked for over
 * D-Bus. The cache is a temporary folder, and the thumbnailer is a Python mock on a private bus
 * whose `Queue` method runs a script supplied by the test. A `Ready` signal leads to the image in
 * the cache, while an `Error` signal ends the request without an answer. The bus has to run before
 * the mock, and the mock before the client asks.
 */
#include "Platform/Linux/FreedesktopThumbnails.h"

#include "Support/DBusMock.h"
#include "Support/LogRecorder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

using testing::DBusMock;

class DownloadThumbnailsTest : public ::testing::Test {
protected:
    // The cache names an image by the MD5 of the file's URI, in a folder for its size. The URI
    // comes from the class under test, so a change in its escaping moves both sides alike.
    QString cached(const QString& flavor, const QString& file) const
    {
        const QByteArray uri = FreedesktopThumbnails::fileURI(file).toUtf8();
        return cache.path() + QStringLiteral("/thumbnails/") + flavor + u'/'
            + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
            + QStringLiteral(".png");
    }
    // A thumbnail as thumbnailers write it, made from `file` at its modification time (or `mtime`).
    static void writeThumbnail(const QString& image, const QString& file, std::optional<qint64> mtime = {})
    {
        QDir().mkpath(QFileInfo(image).absolutePath());
        QImage picture(128, 96, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.setText(QStringLiteral("Thumb::URI"), FreedesktopThumbnails::fileURI(file));
        // A thumbnail counts only for the modification time stored in it, in whole seconds;
        // `mtime` lets a test store one that does not match.
        picture.setText(QStringLiteral("Thumb::MTime"),
            QString::number(mtime.value_or(QFileInfo(file).lastModified().toSecsSinceEpoch())));
        ASSERT_TRUE(picture.save(image, "PNG"));
    }

    // A thumbnailer on a private bus, for `video`, whose Queue runs `queue`: Python
    // given the thumbnail's place in the cache as %1, one made beforehand as %2
    // and the service's name as %3.
    void startThumbnailer(const QString& queue)
    {
        bus = std::make_unique<testing::PrivateSessionBus>(testing::PrivateSessionBus::Activation::none);
        ASSERT_TRUE(bus->isRunning());
        const QString service = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
        const QString path = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
        thumbnailer = std::make_unique<DBusMock>(bus->address(), DBusMock::Object {service, path, service});
        ASSERT_TRUE(thumbnailer->isRunning()) << "python3-dbusmock did not start";
        // Written before the staged image, which records this file's modification time.
        testing::writeFile(video, "video");
        const QString staged = downloads.file(QStringLiteral("staged.png"));
        writeThumbnail(staged, video);
        // `Queue` takes the URIs, the MIME types, the flavor, the scheduler and a handle to drop,
        // and returns a handle. The script reads them from `args` and leaves its result in `ret`.
        const QDBusMessage added
            = thumbnailer->call(path, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
                {service, QStringLiteral("Queue"), QStringLiteral("asasssu"), QStringLiteral("u"),
                    queue.arg(cached(QStringLiteral("normal"), video), staged, service)});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    }

    testing::TemporaryFolder cache;
    testing::TemporaryFolder downloads;
    const QString video = downloads.file(QStringLiteral("clip.mp4"));
    // The mock is declared after the bus and so is destroyed first, while its bus still runs.
    std::unique_ptr<testing::PrivateSessionBus> bus;
    std::unique_ptr<DBusMock> thumbnailer;
};

TEST_F(DownloadThumbnailsTest, AKeptThumbnailCountsOnlyWhileItMatchesTheFile)
{
    const QString file = downloads.file(QStringLiteral("Holiday photo.jpg"));
    testing::writeFile(file, "jpeg");
    // A connection by a name that was never opened is not connected, so the images in this test
    // can only come from the cache.
    FreedesktopThumbnails thumbnails(QDBusConnection(QStringLiteral("none")), cache.path());
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 90).isEmpty());

    writeThumbnail(cached(QStringLiteral("large"), file), file);
    // A larger size serves a smaller request; a smaller one never serves a larger.
    EXPECT_EQ(thumbnails.cachedThumbnail(file, 90), cached(QStringLiteral("large"), file));
    // The folder decides the size, not the picture in it: `large` stands for 256 pixels, enough
    // for 90 and too little for 400.
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 400).isEmpty());
    QString answered;
    // With a fitting image in the cache the callback runs before the call returns; no event loop
    // turns here.
    thumbnails.requestThumbnail(file, 90, &thumbnails, [&](const QString& image) { answered = image; });
    EXPECT_EQ(answered, cached(QStringLiteral("large"), file));

    // Made from an older version of the file: not taken.
    writeThumbnail(cached(QStringLiteral("large"), file), file, 1);
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 90).isEmpty());
}

// The script emits `Ready` before it returns its handle, so the client cannot count on knowing the
// handle when the signal arrives.
TEST_F(DownloadThumbnailsTest, TheThumbnailerIsAskedWhenNoneIsKeptAndItsReadySignalBringsTheImage)
{
    // Queue: the thumbnail appears in the cache, then Ready names the file.
    ASSERT_NO_FATAL_FAILURE(startThumbnailer(QStringLiteral("import shutil, os\n"
                                                            "os.makedirs(os.path.dirname('%1'), exist_ok=True)\n"
                                                            "shutil.copy('%2', '%1')\n"
                                                            "self.EmitSignal('%3', 'Ready', 'uas', "
                                                            "[dbus.UInt32(7), args[0]])\n"
                                                            "ret = dbus.UInt32(7)")));
    FreedesktopThumbnails thumbnails(
        QDBusConnection::connectToBus(bus->address(), QStringLiteral("thumbnails")), cache.path());
    QString answered;
    thumbnails.requestThumbnail(video, 90, &thumbnails, [&](const QString& image) { answered = image; });
    // The answer needs the bus, so it can only come once `qWaitFor` runs the event loop.
    EXPECT_TRUE(answered.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 5000));
    EXPECT_EQ(answered, cached(QStringLiteral("normal"), video));
    QDBusConnection::disconnectFromBus(QStringLiteral("thumbnails"));
}

// A failure must not hold back the next request for the same file. The script counts its calls, so
// only a second `Queue` can produce the image.
TEST_F(DownloadThumbnailsTest, AFileTheThumbnailerFailsIsAskedForAgainAtTheNextRequest)
{
    // The first Queue fails with Error; the second makes the thumbnail.
    ASSERT_NO_FATAL_FAILURE(startThumbnailer(
        QStringLiteral("import shutil, os\n"
                       "self.queued = getattr(self, 'queued', 0) + 1\n"
                       "if self.queued == 1:\n"
                       "    self.EmitSignal('%3', 'Error', 'uasis', [dbus.UInt32(1), args[0], 1, 'unsupported'])\n"
                       "else:\n"
                       "    os.makedirs(os.path.dirname('%1'), exist_ok=True)\n"
                       "    shutil.copy('%2', '%1')\n"
                       "    self.EmitSignal('%3', 'Ready', 'uas', [dbus.UInt32(2), args[0]])\n"
                       "ret = dbus.UInt32(self.queued)")));
    testing::LogRecorder log("larkspire.platform.thumbnails");
    FreedesktopThumbnails thumbnails(
        QDBusConnection::connectToBus(bus->address(), QStringLiteral("failing-thumbnails")), cache.path());
    QString answered;
    thumbnails.requestThumbnail(video, 90, &thumbnails, [&](const QString& image) { answered = image; });
    // The callback is not run on a failure, so the log line is the sign that the error has
    // arrived. A request made before it would not test the retry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("made no thumbnail")); }, 5000));
    EXPECT_TRUE(answered.isEmpty());
    thumbnails.requestThumbnail(video, 90, &thumbnails, [&](const QString& image) { answered = image; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 5000));
    EXPECT_EQ(answered, cached(QStringLiteral("normal"), video));
    QDBusConnection::disconnectFromBus(QStringLiteral("failing-thumbnails"));
}

} // namespace
} // namespace larkspire
