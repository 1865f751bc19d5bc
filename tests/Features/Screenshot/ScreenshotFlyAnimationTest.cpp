#include "Features/Screenshot/ScreenshotFlyAnimation.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A wide picture in three upright bands: red, green, blue.
QImage threeBandPicture()
{
    QImage picture(1600, 900, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    const QColor bands[] {Qt::red, Qt::green, Qt::blue};
    for (int band = 0; band < 3; ++band) {
        painter.fillRect(QRect(band * 1600 / 3, 0, 1600 / 3 + 1, 900), bands[band]);
    }
    return picture;
}

// The strongest colour of a pixel, or none where nothing is drawn.
QString dominantAt(const QImage& frame, QPoint point)
{
    const QColor colour = frame.pixelColor(point);
    if (colour.alpha() < 128) {
        return QStringLiteral("none");
    }
    if (colour.red() > colour.green() && colour.red() > colour.blue()) {
        return QStringLiteral("red");
    }
    return colour.green() > colour.blue() ? QStringLiteral("green") : QStringLiteral("blue");
}

TEST(ScreenshotFlyGhostTest, EveryFrameOfTheFlightShowsTheWholePictureNotAStripOfIt)
{
    const QImage picture = threeBandPicture();
    // The square at the start and the narrow frame at the top of the rise.
    for (const QSize size : {QSize(450, 450), QSize(250, 450)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const QImage frame = ScreenshotFlyAnimation::ghostFrame(picture, size);
        ASSERT_EQ(frame.size(), size);
        const int middle = size.height() / 2;
        const int boxWidth = size.width() - 70;
        EXPECT_EQ(dominantAt(frame, QPoint(35 + boxWidth / 6, middle)), QStringLiteral("red"));
        EXPECT_EQ(dominantAt(frame, QPoint(size.width() / 2, middle)), QStringLiteral("green"));
        EXPECT_EQ(dominantAt(frame, QPoint(35 + boxWidth * 5 / 6, middle)), QStringLiteral("blue"));
        // Fitted by its width, the picture leaves the box's top and bottom empty.
        const int pictureHeight = boxWidth * 900 / 1600;
        EXPECT_EQ(dominantAt(frame, QPoint(size.width() / 2, middle - pictureHeight / 2 - 4)), QStringLiteral("none"));
        EXPECT_EQ(dominantAt(frame, QPoint(size.width() / 2, middle + pictureHeight / 2 + 4)), QStringLiteral("none"));
    }
}

} // namespace
} // namespace larkspire
