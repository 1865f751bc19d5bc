#include "Features/Screenshot/ScreenshotPreviewImage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

QImage picture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    image.fill(colour);
    return image;
}

// What the item draws at its size, on a transparent canvas.
QImage drawn(ScreenshotPreviewImage& item)
{
    QImage canvas(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    item.paint(&painter);
    return canvas;
}

struct Step {
    const char* name;
    QSizeF itemSize;
    // The picture's colour where it is fitted, nothing on the sides.
    int fittedWidth;
    int scalingsAfter;
};

TEST(ScreenshotPreviewImageTest, ThePictureIsFittedAndCentredAndScaledOncePerFittedSize)
{
    ScreenshotPreviewImage item;
    const QImage wide = picture(QSize(900, 506), Qt::red);
    item.setImage(wide);
    EXPECT_TRUE(item.hasImage());
    // The notch growing around a preview of fixed height leaves its fitted
    // size alone: no new scaling, however often it is redrawn.
    const Step steps[] {
        {"first draw", {300, 85}, 151, 1},
        {"drawn again", {300, 85}, 151, 1},
        {"wider", {344, 85}, 151, 1},
        {"wider still", {400, 85}, 151, 1},
        {"lower", {400, 60}, 107, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        item.setSize(step.itemSize);
        const QImage canvas = drawn(item);
        const int middle = canvas.height() / 2;
        const int left = (canvas.width() - step.fittedWidth) / 2;
        EXPECT_EQ(canvas.pixelColor(canvas.width() / 2, middle), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(left + 1, middle), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(left + step.fittedWidth - 2, middle), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(left - 2, middle).alpha(), 0);
        EXPECT_EQ(canvas.pixelColor(left + step.fittedWidth + 1, middle).alpha(), 0);
        EXPECT_EQ(item.scalings(), step.scalingsAfter);
    }

    // The same picture handed over again changes nothing; another one is drawn.
    item.setImage(wide);
    drawn(item);
    EXPECT_EQ(item.scalings(), 2);
    item.setImage(picture(QSize(900, 506), Qt::blue));
    EXPECT_EQ(drawn(item).pixelColor(200, 30), QColor(Qt::blue));
    EXPECT_EQ(item.scalings(), 3);

    // No picture: nothing drawn.
    item.setImageValue(QVariant());
    EXPECT_FALSE(item.hasImage());
    EXPECT_EQ(drawn(item).pixelColor(200, 30).alpha(), 0);
}

} // namespace
} // namespace larkspire
