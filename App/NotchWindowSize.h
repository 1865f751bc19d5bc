#pragma once

// How large the notch window must be for the notch it shows: the notch below
// its top gap, with room beside and below it for the drop shadow (20 points of
// blur, 10 down) and the page-indicator dots (up to 30 points beside or below
// the notch), in steps of 16 points, so that a growing notch resizes the window
// now and then rather than on every frame. The width stays even, so the notch
// stays centred on the screen to the pixel.
//
//   window.resize(NotchWindowSize::next(window.size(), viewModel.interactiveNotchSize(), drawnSize));

#include <QRegion>
#include <QSize>
#include <QSizeF>

namespace larkspire {

class NotchWindowSize {
public:
    NotchWindowSize() = delete;

    static constexpr int topGap = 3;
    static constexpr int sideRoom = 32;
    static constexpr int bottomRoom = 32;
    static constexpr int step = 16;

    static QSize needed(QSizeF notchSize);
    // The size to take now, for the notch's target size and the size drawn on the
    // way there: a larger need is met at once, a smaller one once the drawn notch
    // has reached its target (the window never cuts off a notch still shrinking).
    static QSize next(QSize current, QSizeF target, QSizeF drawn);
    // Where the desktop takes every click in the whole window (XWayland): the
    // smallest window that holds `shown` (what takes input and what is drawn,
    // in the coordinates of the window now `current`), centred where the
    // notch is, without room for the shadow, in the same steps; it too
    // shrinks only once the drawn notch has reached its target.
    static QSize enclosing(QSize current, const QRegion& shown, QSizeF target, QSizeF drawn);
    // `size`, grown downwards in the same steps where the view beside the notch
    // (`accessory`, in window coordinates) reaches below it: a column of many
    // page dots is longer than the notch is high.
    static QSize holding(QSize size, const QRect& accessory);
};

} // namespace larkspire
