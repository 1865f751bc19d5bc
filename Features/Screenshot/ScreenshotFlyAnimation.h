#pragma once

// A soft ghost of a new screenshot that rises from under the pointer to the
// top centre of the pointer's screen and melts into its top edge; when it
// reaches the top, 0.25 s after the start, `onComplete` is called (once), so
// the notch item appears where it lands. It draws in a window of its own that
// takes no input and no focus. Without a screen or overlay windows,
// `onComplete` is called at once. Main thread only.

#include "Foundation/Scheduler.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;
class QScreen;
class QWindow;

namespace larkspire {

class OverlayWindowSystem;

class ScreenshotFlyAnimation {
public:
    static constexpr double riseSeconds = 0.25;
    static constexpr double fadeSeconds = 0.2;

    ScreenshotFlyAnimation(OverlayWindowSystem* overlays, Scheduler& scheduler);
    // Ends the flights still under way: their windows draw through `overlays`.
    ~ScreenshotFlyAnimation();
    ScreenshotFlyAnimation(const ScreenshotFlyAnimation&) = delete;
    ScreenshotFlyAnimation& operator=(const ScreenshotFlyAnimation&) = delete;

    // `picture` is the capture or a smaller copy of it (its preview): the ghost
    // is drawn from it at a tenth of the capture's size, `capturedSize`.
    void play(const QImage& picture, const QSize& capturedSize, std::function<void()> onComplete);

    // The three frames of a run on `screen` (desktop coordinates) for a pointer at `pointer`.
    struct Frames {
        QRect start;
        QRect top;
        QRect end;
    };
    static Frames frames(const QRect& screen, const QPoint& pointer);
    // What the window of `size` draws: `picture` filling the box inside a
    // margin of 35 on each side and cut to it, the window's four edges faded out.
    static QImage ghostFrame(const QImage& picture, const QSize& size);
    // Draws that over all of `painter`'s device of `size`, whatever it held.
    static void paintGhost(QPainter& painter, const QImage& picture, const QSize& size);

private:
    OverlayWindowSystem* overlays_;
    Scheduler& scheduler_;
    QList<QPointer<QWindow>> flights_;
};

} // namespace larkspire
