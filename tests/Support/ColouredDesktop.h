#pragma once

// A desktop in one colour: a frameless window over the whole primary screen,
// which the window manager leaves alone. Under the windows a test reads back
// from the screen, it tells what they leave uncovered from what they cover;
// the colour is one those windows never draw.
//
//   testing::ColouredDesktop desktop(qRgb(200, 40, 40));
//   desktop.showUnderEverything();
//   ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.at({5, 500}) == desktop.colour(); }));

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QRgb>
#include <QScreen>

namespace larkspire::testing {

class ColouredDesktop : public QRasterWindow {
public:
    explicit ColouredDesktop(QRgb colour) : colour_(colour)
    {
        setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }

    QRgb colour() const { return colour_; }

    void showUnderEverything()
    {
        show();
        lower();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(colour_)); }

private:
    QRgb colour_;
};

} // namespace larkspire::testing
