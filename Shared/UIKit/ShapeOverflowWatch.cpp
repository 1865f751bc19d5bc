#include "Shared/UIKit/ShapeOverflowWatch.h"

#include "Shared/UIKit/LayerCatchUp.h"
#include "Shared/UIKit/LayerMask.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJSValue>
#include <QQuickWindow>
#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

namespace larkspire {

ShapeOverflowWatch::ShapeOverflowWatch(QQuickItem* parent) : QQuickItem(parent)
{
}

void ShapeOverflowWatch::setShape(const QVariant& shape)
{
    const QPainterPath path = shape.value<QPainterPath>();
    if (path == shape_) {
        return;
    }
    shape_ = path;
    seen_.clear();
    findInnerRectangles();
    Q_EMIT shapeChanged();
}

void ShapeOverflowWatch::findInnerRectangles()
{
    innerRectangles_.clear();
    const QRectF bounds = shape_.boundingRect();
    if (bounds.isEmpty()) {
        return;
    }
    // At a few heights, from the whole height to half of it (the rest of it cut equally above and below), the
    // widest rectangle inside, found to within a pixel: the least inset of its sides that the shape contains.
    constexpr int heights = 4;
    constexpr qreal pixel = 1;
    for (int step = 0; step < heights; ++step) {
        const qreal cut = bounds.height() * step / (4.0 * (heights - 1));
        const auto band = [&](qreal inset) { return bounds.adjusted(inset, cut, -inset, -cut); };
        qreal outside = 0;
        qreal inside = bounds.width() / 2;
        if (shape_.contains(band(0))) {
            innerRectangles_.append(band(0));
            continue;
        }
        while (inside - outside > pixel) {
            const qreal middle = (inside + outside) / 2;
            (shape_.contains(band(middle)) ? inside : outside) = middle;
        }
        if (const QRectF found = band(inside); !found.isEmpty() && shape_.contains(found)) {
            innerRectangles_.append(found);
        }
    }
}

void ShapeOverflowWatch::setWatched(QQuickItem* item)
{
    if (watched_ != item) {
        watched_ = item;
        Q_EMIT watchedChanged();
    }
}

void ShapeOverflowWatch::setActive(bool active)
{
    if (isActive_ != active) {
        isActive_ = active;
        Q_EMIT activeChanged();
        look();
    }
}

void ShapeOverflowWatch::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        disconnect(frames_);
        if (value.window != nullptr) {
            // After the frame's animations and polish, before its items' changes are taken.
            frames_ = connect(value.window, &QQuickWindow::afterAnimating, this, &ShapeOverflowWatch::look);
        }
    }
}

QQuickItem* ShapeOverflowWatch::watchedItem() const
{
    return watched_.isNull() ? parentItem() : watched_.data();
}

void ShapeOverflowWatch::look()
{
    QQuickItem* watched = watchedItem();
    if (!isActive_ || watched == nullptr) {
        insideSince_.invalidate();
        setOverflows(false);
        return;
    }
    if (reachesOut(watched, std::nullopt)) {
        insideSince_.invalidate();
        setOverflows(true);
        return;
    }
    // What keeps reaching out and back in (a bar that jumps past the outline) would switch the mask
    // on and off at every step: it goes only once everything has stayed inside a while.
    if (!insideSince_.isValid()) {
        insideSince_.start();
    }
    if (!overflows_ || insideSince_.elapsed() >= insideMilliseconds) {
        setOverflows(false);
    }
}

namespace {

// A line of plain text counts only from the top of its highest glyph to the bottom of its lowest, not its
// line's whole height.
bool isLineOfText(const QQuickItem* item)
{
    return item->inherits("QQuickText") && item->property("lineCount").toInt() == 1
        && item->property("textFormat").toInt() == Qt::PlainText;
}

// A Rectangle without fill, border or gradient (a button's background while not hovered) paints nothing.
bool paintsNothing(const QQuickItem* item)
{
    if (!item->inherits("QQuickRectangle") || item->property("color").value<QColor>().alpha() > 0) {
        return false;
    }
    if (const auto gradient = item->property("gradient").value<QJSValue>();
        !gradient.isUndefined() && !gradient.isNull()) {
        return false;
    }
    const auto* border = item->property("border").value<QQuickPen*>();
    return border == nullptr || !border->isValid();
}

// A layer that shows its item in the item's own place, hiding the item (an upright software layer) paints
// what the item's own items paint there, which are looked at where they lie.
bool showsItsSourceInPlace(const QQuickItem* item, const QQuickItem* watch)
{
    if (!item->inherits("QQuickShaderEffectSource") || !item->property("hideSource").toBool()) {
        return false;
    }
    const auto* source = item->property("sourceItem").value<QQuickItem*>();
    if (source == nullptr) {
        return false;
    }
    // Shown a pixel rounded up, flipped about its middle.
    const QRectF shown = watch->mapRectFromItem(item, item->boundingRect());
    const QRectF place = watch->mapRectFromItem(source, source->boundingRect());
    return std::abs(shown.left() - place.left()) < 1 && std::abs(shown.top() - place.top()) < 1
        && std::abs(shown.right() - place.right()) < 1 && std::abs(shown.bottom() - place.bottom()) < 1;
}

// What lies on the shape's edge lies inside it: an item cut by a clip that runs along the edge is cut a
// hair inside it, as much as no pixel shows.
constexpr qreal onTheEdge = 1.0 / 256;

} // namespace

ShapeOverflowWatch::Painting ShapeOverflowWatch::paintingOf(
    const QQuickItem* item, const QTransform& transform, const std::optional<QRectF>& clip)
{
    Painting painting {transform, item->boundingRect(), 0, clip, {}, {}, 0};
    if (isLineOfText(item)) {
        painting.text = item->property("text").toString();
        painting.font = item->property("font").value<QFont>();
        painting.baseline = item->baselineOffset();
    }
    // A rounded rectangle paints no corners: a Rectangle's, or an item's that draws itself into one (its
    // `cornerRadius`).
    const QVariant cornerRadius
        = item->inherits("QQuickRectangle") ? item->property("radius") : item->property("cornerRadius");
    if (cornerRadius.canConvert<qreal>()) {
        painting.radius = cornerRadius.toReal();
    }
    return painting;
}

bool ShapeOverflowWatch::staysInside(const Painting& painting) const
{
    QRectF bounds = painting.bounds;
    if (!painting.text.isEmpty()) {
        const QRectF glyphs = QFontMetricsF(painting.font).tightBoundingRect(painting.text);
        // A pixel more above and below for the glyphs' antialiased edges.
        if (!glyphs.isEmpty()) {
            const qreal top = painting.baseline + glyphs.top() - 1;
            bounds = QRectF(bounds.left(), top, bounds.width(), glyphs.height() + 2).intersected(bounds);
        }
    }
    QPainterPath painted;
    const qreal radius = std::min({painting.radius, bounds.width() / 2, bounds.height() / 2});
    const QRectF edges = bounds.adjusted(onTheEdge, onTheEdge, -onTheEdge, -onTheEdge);
    if (radius > 0 && bounds == painting.bounds) {
        painted.addRoundedRect(edges, radius, radius);
    } else {
        painted.addRect(edges);
    }
    painted = painting.transform.map(painted);
    if (const std::optional<QRectF>& clip = painting.clip) {
        if (!painted.intersects(*clip)) {
            return true;
        }
        if (!clip->contains(painted.boundingRect())) {
            QPainterPath cut;
            cut.addRect(clip->adjusted(onTheEdge, onTheEdge, -onTheEdge, -onTheEdge));
            painted = painted.intersected(cut);
        }
    }
    return shape_.contains(painted);
}

bool ShapeOverflowWatch::staysInside(QQuickItem* item, const std::optional<QRectF>& clip)
{
    bool mapped = false;
    const QTransform transform = item->itemTransform(this, &mapped);
    if (!mapped) {
        return false;
    }
    // Most of what a view paints lies well inside the outline: a look at the outline itself (and at a text's
    // glyphs) is for what comes near it, and once for each way it is painted there.
    const QRectF box = transform.mapRect(item->boundingRect());
    if (std::any_of(innerRectangles_.cbegin(), innerRectangles_.cend(),
            [&](const QRectF& inner) { return inner.contains(box); })) {
        return true;
    }
    Painting painting = paintingOf(item, transform, clip);
    if (const auto found = seen_.constFind(item); found != seen_.cend() && found->painting == painting) {
        return found->isInside;
    }
    if (seen_.size() >= maximumSeen) {
        seen_.clear();
    }
    const bool inside = staysInside(painting);
    seen_.insert(item, {std::move(painting), inside});
    return inside;
}

bool ShapeOverflowWatch::reachesOut(QQuickItem* item, const std::optional<QRectF>& clip)
{
    if (item == this || !item->isVisible() || item->opacity() <= 0 || qobject_cast<LayerMask*>(item) != nullptr
        || qobject_cast<LayerCatchUp*>(item) != nullptr) {
        return false;
    }
    if (item->flags().testFlag(ItemHasContents) && !paintsNothing(item) && !showsItsSourceInPlace(item, this)
        && !staysInside(item, clip)) {
        return true;
    }
    std::optional<QRectF> inner = clip;
    if (item->clip()) {
        const QRectF own = mapRectFromItem(item, item->clipRect());
        inner = clip ? clip->intersected(own) : own;
        if (inner->isEmpty()) {
            return false;
        }
    }
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [&](QQuickItem* child) { return reachesOut(child, inner); });
}

void ShapeOverflowWatch::setOverflows(bool overflows)
{
    if (overflows_ != overflows) {
        overflows_ = overflows;
        Q_EMIT overflowsChanged();
    }
}

} // namespace larkspire
