/*
 * Adds up frames and painted pixels after each rendering and, where logging is on, reports what
 * was added since the last report. The totals are atomic because the rendering may run on another
 * thread than the timer and its log line. An event filter on the application attaches the logging
 * counters.
 */
#include "App/WindowFrameCounter.h"

#include "Foundation/Logging.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QRegion>
#include <QSGRendererInterface>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgsoftwarerenderer_p.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcFrames, "larkspire.app.frames")

namespace {

// What the window's renderer repainted in the frame it has just drawn, in pixels.
qint64 paintedArea(QQuickWindow* window)
{
    // Also null when the window has no renderer; the whole window counts then.
    const auto* software = dynamic_cast<const QSGSoftwareRenderer*>(QQuickWindowPrivate::get(window)->renderer);
    if (software == nullptr) {
        // The window's size is in logical pixels: 800 by 600 at a ratio of 1.5 counts as 1200 by
        // 900.
        const QSize size = window->size() * window->effectiveDevicePixelRatio();
        return qint64(size.width()) * size.height();
    }
    qint64 area = 0;
    // The rectangles of a QRegion do not overlap, so no pixel is counted twice.
    for (const QRect& rect : software->flushRegion()) {
        area += qint64(rect.width()) * rect.height();
    }
    return area;
}

// Gives every Qt Quick window a logging counter as it is first shown.
class EveryWindowCounting final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QQuickWindow*>(watched);
            // A window hidden and shown again gets another Show event; the search keeps it from
            // gaining a second counter.
            if (window != nullptr
                && window->findChild<WindowFrameCounter*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
                new WindowFrameCounter(window, true);
            }
        }
        return false;
    }
};

} // namespace

WindowFrameCounter::WindowFrameCounter(QQuickWindow* window, bool logs) : QObject(window), window_(window), logs_(logs)
{
    // Direct, so that the painted region is read on the rendering thread before a later frame
    // replaces it.
    connect(window, &QQuickWindow::afterRendering, this, &WindowFrameCounter::frameRendered, Qt::DirectConnection);
    if (logs_) {
        logTimer_.setSingleShot(true);
        logTimer_.setInterval(1000);
        connect(&logTimer_, &QTimer::timeout, this, &WindowFrameCounter::logSecond);
        // Queued where the window renders on a thread of its own.
        connect(window, &QQuickWindow::frameSwapped, this, &WindowFrameCounter::frameShown);
    }
}

// The log's baselines go back with the totals, or the next difference would be negative.
void WindowFrameCounter::reset()
{
    frames_ = 0;
    paintedPixels_ = 0;
    framesAtLog_ = 0;
    pixelsAtLog_ = 0;
}

void WindowFrameCounter::countEveryWindowWhenLogged()
{
    if (lcFrames().isInfoEnabled() && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(new EveryWindowCounting(QCoreApplication::instance()));
    }
}

void WindowFrameCounter::frameRendered()
{
    paintedPixels_ += paintedArea(window_);
    ++frames_;
}

void WindowFrameCounter::frameShown()
{
    // The timer runs only while the window draws: a still window wakes nothing.
    if (!logTimer_.isActive()) {
        // Timed separately because the timer may fire late; the line states the real length of the
        // period.
        logPeriod_.start();
        logTimer_.start();
    }
}

void WindowFrameCounter::logSecond()
{
    const int frames = frames_.load() - framesAtLog_;
    const qint64 pixels = paintedPixels_.load() - pixelsAtLog_;
    // Moves on by the amount just read instead of loading again, so a frame drawn meanwhile falls
    // into the next report.
    framesAtLog_ += frames;
    pixelsAtLog_ += pixels;
    const QString name = window_->objectName().isEmpty() ? QString::fromLatin1(window_->metaObject()->className())
                                                         : window_->objectName();
    // A reset during the period can leave no frames, hence the guard against dividing by zero.
    qCInfo(lcFrames).nospace() << "frames of " << qPrintable(name) << ": " << frames << " in " << logPeriod_.elapsed()
                               << " ms, " << (frames > 0 ? pixels / frames : 0) << " px a frame";
}

} // namespace larkspire
