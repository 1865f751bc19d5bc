/*
 * Reads one pixel of a window back from its screen, giving an invalid colour when there is no
 * window, screen or picture.
 */
#include "Support/ShownPixels.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace larkspire::testing {

QColor ShownPixels::at(QWindow* window, int x, int y) const
{
    if (window == nullptr || window->screen() == nullptr) {
        return {};
    }
    const QImage shown = window->screen()->grabWindow(window->winId(), x, y, 1, 1).toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(0, 0);
}

} // namespace larkspire::testing
