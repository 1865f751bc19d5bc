/*
 * Flies a blurred copy of a picture from the pointer to the top of the screen. play() takes three
 * rectangles from frames() and animates a new window from the first to the second; a scheduled
 * callback then reports completion and fades it towards the third. Each step moves the window and
 * repaints it through paintGhost(), which ghostFrame() uses to draw into an image instead. A
 * window deletes itself after its fade, so flights_ holds guarded pointers, and the destructor
 * deletes the windows still left.
 */
#include "ScreenshotFlyAnimation.h"

#include "Platform/OverlayWindowSystem.h"

#include <QCursor>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRasterWindow>
#include <QScreen>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

constexpr int startSide = 450;
constexpr int screenInset = 20;
constexpr int topWidth = 250;
constexpr int topOffset = 30;
constexpr int endHeight = 30;
constexpr int endRise = 15;
// Both margins together: half of it, 35, lies on each side.
constexpr int imageInset = 70;
constexpr int blurShrink = 10;

// Rounds each component by itself: a width going from 450 to 250 is 400 at progress 0.25.
QRect interpolated(const QRect& from, const QRect& to, double progress)
{
    auto mix = [progress](int a, int b) { return int(std::lround(a + (b - a) * progress)); };
    return {
        mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()), mix(from.height(), to.height())};
}

// The ghost: the image blurred (drawn small, then stretched back, see
// ghostFrame()).
class FlyWindow final : public QRasterWindow {
public:
    // Shrinks to a tenth of the capture's size, whatever the picture's own: 1920 by 1080 gives 192
    // by 108. The lower bound of 1 matters for captures under 10 pixels a side, whose division
    // gives 0 and would leave a null image.
    FlyWindow(OverlayWindowSystem& overlays, const QImage& picture, const QSize& capturedSize)
        : overlays_(overlays),
          ghost_(picture
                  .scaled(std::max(1, capturedSize.width() / blurShrink),
                      std::max(1, capturedSize.height() / blurShrink), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied))
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint | Qt::Tool);
        setTitle(QStringLiteral("Screenshot"));
        overlays_.prepareOverlay(*this);
        overlays_.setInputRegion(*this, QRegion());
    }

    // `largest`: the largest size the window takes, all of which it draws (the
    // shape is set once: the window only shrinks as it flies).
    void start(const QRect& frame, const QSize& largest)
    {
        overlays_.setDrawnRegion(*this, QRegion(QRect(QPoint(), largest)));
        place(frame);
    }
    void place(const QRect& frame)
    {
        setGeometry(frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ScreenshotFlyAnimation::paintGhost(painter, ghost_, size());
    }

private:
    OverlayWindowSystem& overlays_;
    QImage ghost_;
};

} // namespace

ScreenshotFlyAnimation::ScreenshotFlyAnimation(OverlayWindowSystem* overlays, Scheduler& scheduler)
    : overlays_(overlays), scheduler_(scheduler)
{
}

QImage ScreenshotFlyAnimation::ghostFrame(const QImage& picture, const QSize& size)
{
    // The new image's pixels are uninitialised; paintGhost() overwrites them all before it draws.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&layer);
    paintGhost(painter, picture, size);
    return layer;
}

void ScreenshotFlyAnimation::paintGhost(QPainter& painter, const QImage& picture, const QSize& size)
{
    const QRect whole(QPoint(), size);
    // Source mode replaces what is there. Blending transparent over it would change nothing, and
    // the previous frame would show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(whole, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 450 by 450 window gives a 380 by 380 box at (35, 35). Near the end of the fade the height
    // drops below 70, and the bound of 1 keeps the box from getting a negative size.
    const QRect box(imageInset / 2, imageInset / 2, std::max(1, size.width() - imageInset),
        std::max(1, size.height() - imageInset));
    // The picture fills the box and is cut to it: as the window narrows on its
    // way up, the ghost shows less of the picture's sides, never empty bands.
    const QSize filled = picture.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    painter.setClipRect(box);
    // A 192 by 108 ghost in the 380 by 380 box grows to 675 by 380; centred on x 225 it starts at
    // -112, and the clip cuts both sides. The + 1 is there because QRect::center() rounds down, to
    // 224 here.
    painter.drawImage(
        QRect(QPoint(box.center().x() + 1 - filled.width() / 2, box.center().y() + 1 - filled.height() / 2), filled),
        picture);
    painter.setClipping(false);
    // Keeps what is drawn in proportion to the gradient's alpha. The two passes multiply, so
    // corners fade more than edges. At 450 wide the fade spans the outer 67.5 pixels, so the
    // picture, starting at 35, begins at about half strength.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    for (const auto& [from, to] :
        {std::pair {QPointF(0, 0), QPointF(0, size.height())}, std::pair {QPointF(0, 0), QPointF(size.width(), 0)}}) {
        QLinearGradient fade(from, to);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(0.15, Qt::black);
        fade.setColorAt(0.85, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        painter.fillRect(whole, fade);
    }
}

// A window takes its animations, its children, with it. A callback still scheduled holds guarded
// pointers and does not use this object, so if it runs later it calls onComplete and stops there.
ScreenshotFlyAnimation::~ScreenshotFlyAnimation()
{
    for (const QPointer<QWindow>& flight : std::as_const(flights_)) {
        delete flight.data();
    }
}

// On a 1920 by 1080 screen at the origin with the pointer at (100, 500), the start is (20, 275),
// as 100 - 225 falls left of the inset; the top frame is at (835, 30) and the end at (835, -45),
// wholly above the screen. On a screen too small for both insets, the left and top ones win.
ScreenshotFlyAnimation::Frames ScreenshotFlyAnimation::frames(const QRect& screen, const QPoint& pointer)
{
    const int x = std::max(screen.left() + screenInset,
        std::min(pointer.x() - startSide / 2, screen.right() + 1 - startSide - screenInset));
    const int y = std::max(screen.top() + screenInset,
        std::min(pointer.y() - startSide / 2, screen.bottom() + 1 - startSide - screenInset));
    const int left = screen.center().x() + 1 - topWidth / 2;
    return {QRect(x, y, startSide, startSide), QRect(left, screen.top() + topOffset, topWidth, startSide),
        QRect(left, screen.top() - endRise - endHeight, topWidth, endHeight)};
}

void ScreenshotFlyAnimation::play(const QImage& picture, const QSize& capturedSize, std::function<void()> onComplete)
{
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    // The pointer may lie on no screen, in a gap of the desktop's layout for instance.
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen || !overlays_ || picture.isNull()) {
        onComplete();
        return;
    }
    const Frames run = frames(screen->geometry(), pointer);
    // The window lives until its fade has finished, whatever else runs meanwhile.
    auto* window = new FlyWindow(*overlays_, picture, capturedSize);
    // Drops the flights that have deleted themselves, so the list does not grow with every
    // screenshot.
    flights_.removeIf([](const QPointer<QWindow>& flight) { return flight.isNull(); });
    flights_.append(window);
    window->start(run.start, run.start.size().expandedTo(run.top.size()));
    window->show();
    overlays_->raise(*window);
    auto animate = [window](const QRect& from, const QRect& to, double seconds, bool fades) {
        auto* animation = new QVariantAnimation(window);
        animation->setDuration(int(seconds * 1000));
        // The eased value drives both place and opacity: halfway through the time it is 0.25.
        animation->setEasingCurve(QEasingCurve::InQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        QObject::connect(
            animation, &QVariantAnimation::valueChanged, window, [window, from, to, fades](const QVariant& value) {
                window->place(interpolated(from, to, value.toDouble()));
                if (fades) {
                    window->setOpacity(1.0 - value.toDouble());
                }
            });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return animation;
    };
    // Guarded because the animation deletes itself when it stops, which may happen before the
    // callback below runs.
    QPointer<QVariantAnimation> rise = animate(run.start, run.top, riseSeconds, false);
    scheduler_
        .schedule(riseSeconds,
            [window = QPointer<QWindow>(window), rise, run, animate, onComplete = std::move(onComplete)] {
                // The scheduler and the animation keep separate time, so the rise may still be
                // running; a late step of it would pull the window back from the fade's frames.
                if (rise) {
                    rise->stop();
                }
                // Called before the window is checked, so the caller hears of the end even when
                // the window is gone; the check then also catches a window deleted during this
                // call.
                onComplete();
                if (!window) {
                    return;
                }
                QVariantAnimation* fade = animate(run.top, run.end, fadeSeconds, true);
                QObject::connect(fade, &QVariantAnimation::finished, window, [window] {
                    window->hide();
                    // Deferred, since the signal comes from the window's own child, which a direct
                    // delete would destroy while it is still emitting.
                    window->deleteLater();
                });
            })
        .detach();
}

} // namespace larkspire
