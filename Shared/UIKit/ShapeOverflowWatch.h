#pragma once

// Tells whether anything the items beside it paint reaches outside `shape` (a
// QPainterPath in its own coordinates, as ShapePaths gives them), so that a
// mask is drawn only while it cuts something: a layer that masks re-renders
// whole at every change of what it holds, while items drawn straight into the
// window repaint only what they changed. Looked at in every frame the window
// draws, before the frame takes its items' changes, so that a frame in which
// something reaches out is already masked; once everything has stayed inside
// for half a second of frames, nothing overflows. A still window costs nothing.
// What counts is what the items paint (items with contents, shown, not fully
// transparent, cut to the items that clip them), taken as their bounding
// rectangles, a rounded rectangle's without its corners (a Rectangle's, or an
// item's that paints itself into one and tells its `cornerRadius`), a line of plain text's
// only as high as its glyphs; the watch itself and
// the masks and catch-ups among the items are left out.
//
//   Item {
//       id: content
//       layer.enabled: overflow.overflows
//   }
//   ShapeOverflowWatch { id: overflow; anchors.fill: content; watched: content; shape: ... }
//
// Registered as "ShapeOverflowWatch" of the module "Larkspire.UIKit".

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTransform>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class ShapeOverflowWatch : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant shape READ shape WRITE setShape NOTIFY shapeChanged)
    // The items whose painting is watched, with everything inside them; the parent item when unset.
    Q_PROPERTY(QQuickItem* watched READ watched WRITE setWatched NOTIFY watchedChanged)
    // Off: nothing is looked at, and nothing overflows.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool overflows READ overflows NOTIFY overflowsChanged)
public:
    explicit ShapeOverflowWatch(QQuickItem* parent = nullptr);

    QVariant shape() const { return QVariant::fromValue(shape_); }
    void setShape(const QVariant& shape);
    QQuickItem* watched() const { return watched_; }
    void setWatched(QQuickItem* item);
    bool isActive() const { return isActive_; }
    void setActive(bool active);
    bool overflows() const { return overflows_; }

    // Looks now, as a frame would.
    Q_INVOKABLE void look();

Q_SIGNALS:
    void shapeChanged();
    void watchedChanged();
    void activeChanged();
    void overflowsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QQuickItem* watchedItem() const;
    // Whether `item`'s painting, or that of an item inside it, reaches outside the shape, cut to `clip`
    // (in this item's coordinates).
    bool reachesOut(QQuickItem* item, const std::optional<QRectF>& clip);
    // How an item paints, in this item's coordinates, as far as its reaching out goes.
    struct Painting {
        QTransform transform;
        QRectF bounds;
        qreal radius = 0;
        std::optional<QRectF> clip;
        // A line of plain text's, else empty.
        QString text;
        QFont font;
        qreal baseline = 0;
        bool operator==(const Painting&) const = default;
    };
    struct Seen {
        Painting painting;
        bool isInside = false;
    };
    static Painting paintingOf(const QQuickItem* item, const QTransform& transform, const std::optional<QRectF>& clip);
    bool staysInside(const Painting& painting) const;
    // Whether what `item` itself paints, cut to `clip`, lies inside the shape.
    bool staysInside(QQuickItem* item, const std::optional<QRectF>& clip);
    void setOverflows(bool overflows);
    void findInnerRectangles();

    QPainterPath shape_;
    // Rectangles wholly inside the shape: what lies in one stays inside.
    QList<QRectF> innerRectangles_;
    // What was found of the items near the outline, as they painted then: an item that paints as before
    // is not measured again.
    QHash<const QQuickItem*, Seen> seen_;
    static constexpr qsizetype maximumSeen = 512;
    QPointer<QQuickItem> watched_;
    bool isActive_ = true;
    bool overflows_ = false;
    QMetaObject::Connection frames_;
    // How long everything must have stayed inside, over the frames drawn, before nothing overflows.
    static constexpr int insideMilliseconds = 500;
    QElapsedTimer insideSince_;
};

} // namespace larkspire
