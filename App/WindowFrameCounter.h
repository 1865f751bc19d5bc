#pragma once

// Counts the frames a Qt Quick window draws and the area each one paints, so
// that a view drawing more often than it changes shows. With the software
// renderer the area is what the renderer repainted of the window; other
// renderers draw the whole window every frame.
//
// With QT_LOGGING_RULES="larkspire.app.frames.info=true" every Qt Quick window
// the program shows gets a counter (countEveryWindowWhenLogged()), which logs
// one line a second while its window draws, and none while it is still:
//   frames of OverlayPanelWindow: 24 in 1001 ms, 4120 px a frame
//
//   WindowFrameCounter counter(window);
//   ... counter.frames(), counter.paintedPixels()

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>

class QQuickWindow;

namespace larkspire {

class WindowFrameCounter : public QObject {
    Q_OBJECT
public:
    // `logs`: a line a second under "larkspire.app.frames" while the window draws.
    explicit WindowFrameCounter(QQuickWindow* window, bool logs = false);

    // Since it was made or last reset.
    int frames() const { return frames_.load(); }
    qint64 paintedPixels() const { return paintedPixels_.load(); }
    void reset();

    // When the category logs at info level: a logging counter for every Qt
    // Quick window the application shows from now on. Otherwise nothing.
    static void countEveryWindowWhenLogged();

private:
    // On the thread that renders the window, after the renderer has drawn a frame.
    void frameRendered();
    void frameShown();
    void logSecond();

    QQuickWindow* window_;
    std::atomic<int> frames_ = 0;
    std::atomic<qint64> paintedPixels_ = 0;
    bool logs_ = false;
    QTimer logTimer_;
    QElapsedTimer logPeriod_;
    int framesAtLog_ = 0;
    qint64 pixelsAtLog_ = 0;
};

} // namespace larkspire
