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

namespace larkspire {
namespace {

using testing::DBusMock;

class DownloadThumbnailsTest : public ::testing::Test {
protected:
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
        picture.setText(QStringLiteral("Thumb::MTime"),
            QString::number(mtime.value_or(QFileInfo(file).lastModified().toSecsSinceEpoch())));
        ASSERT_TRUE(picture.save(image, "PNG"));
    }

    testing::TemporaryFolder cache;
    testing::TemporaryFolder downloads;
};

TEST_F(DownloadThumbnailsTest, AKeptThumbnailCountsOnlyWhileItMatchesTheFile)
{
    const QString file = downloads.file(QStringLiteral("Holiday photo.jpg"));
    testing::writeFile(file, "jpeg");
    FreedesktopThumbnails thumbnails(QDBusConnection(QStringLiteral("none")), cache.path());
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 90).isEmpty());

    writeThumbnail(cached(QStringLiteral("large"), file), file);
    // A larger size serves a smaller request; a smaller one never serves a larger.
    EXPECT_EQ(thumbnails.cachedThumbnail(file, 90), cached(QStringLiteral("large"), file));
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 400).isEmpty());
    QString answered;
    thumbnails.requestThumbnail(file, 90, &thumbnails, [&](const QString& image) { answered = image; });
    EXPECT_EQ(answered, cached(QStringLiteral("large"), file));

    // Made from an older version of the file: not taken.
    writeThumbnail(cached(QStringLiteral("large"), file), file, 1);
    EXPECT_TRUE(thumbnails.cachedThumbnail(file, 90).isEmpty());
}

TEST_F(DownloadThumbnailsTest, TheThumbnailerIsAskedWhenNoneIsKeptAndItsReadySignalBringsTheImage)
{
    testing::PrivateSessionBus bus(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(bus.isRunning());
    const QString service = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
    const QString path = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
    DBusMock thumbnailer(bus.address(), DBusMock::Object {service, path, service});
    ASSERT_TRUE(thumbnailer.isRunning()) << "python3-dbusmock did not start";

    const QString file = downloads.file(QStringLiteral("clip.mp4"));
    testing::writeFile(file, "video");
    const QString staged = downloads.file(QStringLiteral("staged.png"));
    writeThumbnail(staged, file);
    // Queue: the thumbnail appears in the cache, then Ready names the file.
    const QString code = QStringLiteral("import shutil, os\n"
                                        "os.makedirs(os.path.dirname('%1'), exist_ok=True)\n"
                                        "shutil.copy('%2', '%1')\n"
                                        "self.EmitSignal('%3', 'Ready', 'uas', [dbus.UInt32(7), args[0]])\n"
                                        "ret = dbus.UInt32(7)")
                             .arg(cached(QStringLiteral("normal"), file), staged, service);
    const QDBusMessage added
        = thumbnailer.call(path, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
            {service, QStringLiteral("Queue"), QStringLiteral("asasssu"), QStringLiteral("u"), code});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();

    FreedesktopThumbnails thumbnails(
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("thumbnails")), cache.path());
    QString answered;
    thumbnails.requestThumbnail(file, 90, &thumbnails, [&](const QString& image) { answered = image; });
    EXPECT_TRUE(answered.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 5000));
    EXPECT_EQ(answered, cached(QStringLiteral("normal"), file));
    QDBusConnection::disconnectFromBus(QStringLiteral("thumbnails"));
}

TEST_F(DownloadThumbnailsTest, AFileTheThumbnailerFailsIsAskedForAgainAtTheNextRequest)
{
    testing::PrivateSessionBus bus(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(bus.isRunning());
    const QString service = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
    const QString path = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
    DBusMock thumbnailer(bus.address(), DBusMock::Object {service, path, service});
    ASSERT_TRUE(thumbnailer.isRunning()) << "python3-dbusmock did not start";

    const QString file = downloads.file(QStringLiteral("clip.mp4"));
    testing::writeFile(file, "video");
    const QString staged = downloads.file(QStringLiteral("staged.png"));
    writeThumbnail(staged, file);
    // The first Queue fails with Error; the second makes the thumbnail.
    const QString code
        = QStringLiteral("import shutil, os\n"
                         "self.queued = getattr(self, 'queued', 0) + 1\n"
                         "if self.queued == 1:\n"
                         "    self.EmitSignal('%3', 'Error', 'uasis', [dbus.UInt32(1), args[0], 1, 'unsupported'])\n"
                         "else:\n"
                         "    os.makedirs(os.path.dirname('%1'), exist_ok=True)\n"
                         "    shutil.copy('%2', '%1')\n"
                         "    self.EmitSignal('%3', 'Ready', 'uas', [dbus.UInt32(2), args[0]])\n"
                         "ret = dbus.UInt32(self.queued)")
              .arg(cached(QStringLiteral("normal"), file), staged, service);
    const QDBusMessage added
        = thumbnailer.call(path, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
            {service, QStringLiteral("Queue"), QStringLiteral("asasssu"), QStringLiteral("u"), code});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();

    testing::LogRecorder log("larkspire.platform.thumbnails");
    FreedesktopThumbnails thumbnails(
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("failing-thumbnails")), cache.path());
    QString answered;
    thumbnails.requestThumbnail(file, 90, &thumbnails, [&](const QString& image) { answered = image; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("made no thumbnail")); }, 5000));
    EXPECT_TRUE(answered.isEmpty());
    thumbnails.requestThumbnail(file, 90, &thumbnails, [&](const QString& image) { answered = image; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 5000));
    EXPECT_EQ(answered, cached(QStringLiteral("normal"), file));
    QDBusConnection::disconnectFromBus(QStringLiteral("failing-thumbnails"));
}

} // namespace
} // namespace larkspire
