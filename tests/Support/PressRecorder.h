#pragma once

#include <QRasterWindow>

namespace larkspire::testing {

// A window that counts the presses it receives, to tell where a click landed.
class PressRecorder : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override { }
};

} // namespace larkspire::testing
