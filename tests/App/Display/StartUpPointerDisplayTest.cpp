// The real program started on the test display while the pointer already
// rests where its pill comes up, as when it is started from a launcher or a
// terminal at the top of the screen.

#include "RunningProgram.h"

#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/ScreenPixels.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

bool moveTo(QPoint point)
{
    return TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

TEST(StartUpPointerDisplayTest, APointerAlreadyOnThePillOpensItOnItsFirstMove)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::ScreenPixels pixels;
    ASSERT_TRUE(pixels.isOpen());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A white desktop beneath, where the open panel shows black.
    QQuickWindow desktop;
    desktop.setColor(Qt::white);
    desktop.setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    desktop.setGeometry(screen);
    desktop.show();
    desktop.lower();
    const QPoint panel(screen.center().x(), 150);
    const auto isBlack = [&](QPoint point) {
        const std::optional<QRgb> pixel = pixels.at(point);
        return pixel && qRed(*pixel) < 40 && qGreen(*pixel) < 40 && qBlue(*pixel) < 40;
    };
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isBlack(panel); }));
    const QPoint pill(screen.center().x(), 12);
    ASSERT_TRUE(moveTo(pill));

    testing::RunningProgram program;
    ASSERT_TRUE(program.waitUntilShown(60000)) << program.ending().toStdString();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isBlack(pill); }, 60000)) << program.ending().toStdString();
    ASSERT_TRUE(moveTo(pill + QPoint(1, 0)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isBlack(panel); })) << program.ending().toStdString();
}

} // namespace
} // namespace larkspire
