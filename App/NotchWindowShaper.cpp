/*
 * Keeps the window's size, input shape and drawn region in step with the notch. Signals from the
 * view model, the window, the painted surface with its ancestors and the accessory's views lead to
 * scheduleUpdate, which gathers them into one queued update. That update sizes the window first,
 * then sets the input shape from the view model's values, then reports the drawn region from the
 * surface's current ones. During a motion the two regions can therefore differ.
 */
#include "App/NotchWindowShaper.h"

#include "App/NotchWindowSize.h"
#include "App/OverlayPanelWindow.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/OverlayWindowSystem.h"
#include "Shared/Shapes/NotchOutline.h"

#include <QPainterPath>
#include <QQmlProperty>

namespace larkspire {

namespace {

// isVisible already takes hidden ancestors into account, but opacity is each item's own value, so
// the ancestors are walked to find one that is fully transparent.
bool isDrawn(const QQuickItem& item)
{
    if (!item.isVisible()) {
        return false;
    }
    for (const QQuickItem* level = &item; level != nullptr; level = level->parentItem()) {
        if (level->opacity() <= 0) {
            return false;
        }
    }
    return true;
}

} // namespace

NotchWindowShaper::NotchWindowShaper(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      window_(dependencies.window),
      viewModel_(dependencies.viewModel),
      overlays_(dependencies.overlays),
      surface_(dependencies.surface),
      accessory_(dependencies.accessory),
      resizeWindow_(std::move(dependencies.resizeWindow))
{
    connect(&viewModel_, &NotchViewModel::displayChanged, this, &NotchWindowShaper::scheduleUpdate);
    connect(&viewModel_, &NotchViewModel::pressScaleChanged, this, &NotchWindowShaper::scheduleUpdate);
    connect(&window_, &QWindow::widthChanged, this, &NotchWindowShaper::scheduleUpdate);
    connect(&window_, &QWindow::heightChanged, this, &NotchWindowShaper::scheduleUpdate);
    followDrawnSurface();
    followAccessory();
    // Runs directly rather than queued, so the window has its size and shapes when the constructor
    // returns.
    update();
}

void NotchWindowShaper::followAccessory()
{
    if (!accessory_) {
        return;
    }
    // The loader follows its view's size; the view moves and shows itself.
    const auto followView = [this] {
        // The loader's view can arrive or be replaced later, so the properties are connected again
        // whenever its children change.
        for (QQuickItem* view : accessory_->childItems()) {
            for (const char* name : {"x", "y", "width", "height", "scale", "visible", "opacity", "cornerRadius"}) {
                const QQmlProperty property(view, QString::fromLatin1(name));
                // Properties a view lacks, such as cornerRadius on a plain item, are skipped. The
                // slot is found by its name at run time, so scheduleUpdate must remain a slot.
                if (property.hasNotifySignal()) {
                    property.connectNotifySignal(this, SLOT(scheduleUpdate()));
                }
            }
        }
        scheduleUpdate();
    };
    connect(accessory_, &QQuickItem::childrenChanged, this, followView);
    followView();
}

QRegion NotchWindowShaper::accessoryRegion() const
{
    QRegion region;
    if (!accessory_) {
        return region;
    }
    for (QQuickItem* view : accessory_->childItems()) {
        if (!isDrawn(*view) || view->width() <= 0 || view->height() <= 0) {
            continue;
        }
        // Mapping to the scene takes in the scale and position of the view and its ancestors.
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        // A view with rounded corners names their radius: where nothing composites,
        // the window shows only its shape, and square corners would show black.
        const qreal radius = view->property("cornerRadius").toReal() * shown.width() / view->width();
        if (radius > 0) {
            QPainterPath rounded;
            rounded.addRoundedRect(shown, radius, radius);
            region += QRegion(rounded.toFillPolygon().toPolygon(), Qt::WindingFill);
        } else {
            region += shown.toAlignedRect();
        }
    }
    return region;
}

void NotchWindowShaper::followDrawnSurface()
{
    // Whatever moves, resizes, re-curves, scales or hides the painted outline:
    // the surface and every item above it.
    static const char* const properties[] = {"x", "y", "width", "height", "scale", "opacity", "visible",
        "topCornerRadius", "bottomCornerRadius", "isDynamicIsland", "dynamicIslandCornerRadius", "pressScale"};
    // The chain of parents is walked once, at construction.
    for (QQuickItem* level = surface_; level != nullptr; level = level->parentItem()) {
        for (const char* name : properties) {
            const QQmlProperty property(level, QString::fromLatin1(name));
            if (property.hasNotifySignal()) {
                property.connectNotifySignal(this, SLOT(scheduleUpdate()));
            }
        }
    }
}

void NotchWindowShaper::scheduleUpdate()
{
    // Several changes in one pass, say x, width and scale, cost a single update.
    if (updatePending_) {
        return;
    }
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before updating, so that a change caused by the update itself, such as a
            // resize, can queue the next one.
            updatePending_ = false;
            update();
        },
        Qt::QueuedConnection);
}

void NotchWindowShaper::update()
{
    // The size comes first because the input region is worked out from the window's size.
    updateWindowSize();
    updateInputShape();
    overlays_.setDrawnRegion(window_, drawnRegion() + accessoryRegion());
}

void NotchWindowShaper::updateWindowSize()
{
    const QSizeF target = viewModel_.interactiveNotchSize();
    // Nested in a Wayland desktop, the window closes in on what takes input or is drawn. Otherwise
    // it keeps room around the notch and grows downwards for the accessory.
    const QSize size = overlays_.isNestedInWaylandDesktop()
        ? NotchWindowSize::enclosing(window_.size(), inputRegion() + drawnRegion(), target, drawnSize())
        : NotchWindowSize::holding(
              NotchWindowSize::next(window_.size(), target, drawnSize()), accessoryRegion().boundingRect());
    // A resize signals a width or height change and so queues another update; asking only when the
    // size differs lets that cycle end.
    if (size != window_.size() && resizeWindow_) {
        resizeWindow_(size);
    }
}

void NotchWindowShaper::updateInputShape()
{
    window_.setInputShape(inputRegion());
}

QRegion NotchWindowShaper::inputRegion() const
{
    const NotchCornerRadii radii = viewModel_.displayedCornerRadius();
    const NotchOutline outline {.isDynamicIsland = viewModel_.isDynamicIsland(),
        .topCornerRadius = radii.top,
        .bottomCornerRadius = radii.bottom,
        .dynamicIslandCornerRadius = viewModel_.dynamicIslandCornerRadius()};
    const QRectF body = NotchOutline::bodyRect(
        QSizeF(window_.size()), viewModel_.interactiveNotchSize(), viewModel_.topInset() == 0, viewModel_.pressScale());
    return outlineRegion(outline, body) + accessoryRegion();
}

QRegion NotchWindowShaper::outlineRegion(const NotchOutline& outline, const QRectF& body) const
{
    // An exact comparison is enough: while the notch rests, outline and body repeat the same
    // values, and the kept region is returned.
    if (!lastOutlineRegion_ || lastOutlineRegion_->outline != outline || lastOutlineRegion_->body != body) {
        lastOutlineRegion_ = OutlineRegion {outline, body, outline.region(body)};
    }
    return lastOutlineRegion_->region;
}

QSizeF NotchWindowShaper::drawnSize() const
{
    // Without a surface the target counts as drawn, so the window may shrink at once.
    return surface_ ? surface_->size() : viewModel_.interactiveNotchSize();
}

QRegion NotchWindowShaper::drawnRegion() const
{
    if (!surface_ || !isDrawn(*surface_)) {
        return {};
    }
    // Read by name from the painting item, so the names must match its properties; a missing one
    // would read as false or 0.
    const NotchOutline outline {.isDynamicIsland = surface_->property("isDynamicIsland").toBool(),
        .topCornerRadius = surface_->property("topCornerRadius").toReal(),
        .bottomCornerRadius = surface_->property("bottomCornerRadius").toReal(),
        .dynamicIslandCornerRadius = surface_->property("dynamicIslandCornerRadius").toReal()};
    QPolygonF polygon = outline.fillPolygon(QRectF(QPointF(0, 0), surface_->size()));
    // Through the surface's own transform (the press scale) into the window.
    for (QPointF& point : polygon) {
        point = surface_->mapToScene(point);
    }
    // Points are rounded to whole pixels only here, after the mapping, so the scale works on exact
    // positions.
    return QRegion(polygon.toPolygon(), Qt::WindingFill);
}

} // namespace larkspire
