/*
 * Requests thumbnails of a real PNG from the provider and checks both ends of a response's life:
 * one that finishes and hands over its texture, and some that are deleted while work may still be
 * running.
 */
#include "Shared/Runtime/FileThumbnailImageProvider.h"

#include "Support/TemporaryFolder.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

class FileThumbnailImageProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(3000, 2000, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(picturePath));
    }

    testing::TemporaryFolder folder;
    QString picturePath = folder.file(QStringLiteral("picture.png"));
    FileThumbnailImageProvider provider;
};

TEST_F(FileThumbnailImageProviderTest, AThumbnailIsDecodedAtTheAskedSize)
{
    const QString id
        = FileThumbnailImageProvider::source(FileThumbnailImageProvider::Kind::image, picturePath).section(u'/', 3);
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize(60, 40)));
    // A finished signal sent before the spy is attached would be missed and the wait would time
    // out.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(finished.wait(10000));
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->image().isNull());
    EXPECT_LE(texture->image().width(), 60);
}

// The engine drops a response whose request was cancelled, or every response as it goes at a quit.
TEST_F(FileThumbnailImageProviderTest, AResponseDroppedWhileItsThumbnailIsDecodedIsNeverTouchedAgain)
{
    const QString id
        = FileThumbnailImageProvider::source(FileThumbnailImageProvider::Kind::image, picturePath).section(u'/', 3);
    for (int drop = 0; drop < 4; ++drop) {
        delete provider.requestImageResponse(id, QSize(60, 40));
    }
    // Pending decodes must end first, and then the events they queued are delivered. A late access
    // to a deleted response would happen within these two steps.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
} // namespace larkspire
