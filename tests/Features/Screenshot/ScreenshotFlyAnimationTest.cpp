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

struct GhostCase {
    const char* name;
    QSize window;
    // Along the window's middle row, at 40, at the centre and at the width less 40.
    const char* left;
    const char* right;
};

TEST(ScreenshotFlyGhostTest, ThePictureFillsTheBoxInsideTheMarginAndIsCutToIt)
{
    const QImage picture = threeBandPicture();
    // The square at the start shows the middle of the picture, its outer
    // bands cut; the narrow frame at the top of the rise only the middle band.
    for (const GhostCase& test : {GhostCase {"start", QSize(450, 450), "red", "blue"},
             GhostCase {"top of the rise", QSize(250, 450), "green", "green"}}) {
        SCOPED_TRACE(test.name);
        const QImage frame = ScreenshotFlyAnimation::ghostFrame(picture, test.window);
        ASSERT_EQ(frame.size(), test.window);
        const int width = test.window.width();
        const int height = test.window.height();
        const int middle = height / 2;
        EXPECT_EQ(dominantAt(frame, QPoint(40, middle)), QString::fromLatin1(test.left));
        EXPECT_EQ(dominantAt(frame, QPoint(width / 2, middle)), QStringLiteral("green"));
        EXPECT_EQ(dominantAt(frame, QPoint(width - 41, middle)), QString::fromLatin1(test.right));
        // Filled: the box's whole height is picture, up to its top and bottom rows.
        EXPECT_EQ(dominantAt(frame, QPoint(width / 2, 40)), QStringLiteral("green"));
        EXPECT_EQ(dominantAt(frame, QPoint(width / 2, height - 41)), QStringLiteral("green"));
        // Cut: nothing of the picture in the margin of 35, where the filled picture reaches.
        for (const QPoint outside :
            {QPoint(30, middle), QPoint(width - 31, middle), QPoint(width / 2, 30), QPoint(width / 2, height - 31)}) {
            EXPECT_EQ(frame.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
        }
    }
}

struct FlightCase {
    const char* name;
    QRect screen;
    QPoint pointer;
    QRect start;
    QRect top;
    QRect end;
};

TEST(ScreenshotFlightFramesTest, TheGhostStartsAroundThePointerRisesToTheTopCentreAndFlattensAboveIt)
{
    const FlightCase cases[] {
        {"pointer in the middle", {0, 0, 1920, 1080}, {960, 540}, {735, 315, 450, 450}, {835, 30, 250, 450},
            {835, -45, 250, 30}},
        {"near the top left corner", {0, 0, 1920, 1080}, {5, 5}, {20, 20, 450, 450}, {835, 30, 250, 450},
            {835, -45, 250, 30}},
        {"near the bottom right corner", {0, 0, 1920, 1080}, {1915, 1075}, {1450, 610, 450, 450}, {835, 30, 250, 450},
            {835, -45, 250, 30}},
        {"a screen too small for the square", {0, 0, 400, 400}, {200, 200}, {20, 20, 450, 450}, {75, 30, 250, 450},
            {75, -45, 250, 30}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {2560, 512}, {2335, 287, 450, 450},
            {2435, 30, 250, 450}, {2435, -45, 250, 30}},
    };
    for (const FlightCase& flight : cases) {
        SCOPED_TRACE(flight.name);
        const ScreenshotFlyAnimation::Frames frames = ScreenshotFlyAnimation::frames(flight.screen, flight.pointer);
        EXPECT_EQ(frames.start, flight.start);
        EXPECT_EQ(frames.top, flight.top);
        EXPECT_EQ(frames.end, flight.end);
    }
}

} // namespace
} // namespace larkspire
