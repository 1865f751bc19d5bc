/*
 * Resolves two inherited values for items through attached objects linked into a chain. Each
 * object points at the nearest ancestor's object, and a read walks that chain from the object
 * itself to the first one with a value of its own. Changes travel the other way: an object passes
 * on its ancestor's signal unless its own value hides it. relink() rebuilds the link when the
 * item's parent changes.
 */
#include "Shared/UIKit/NotchEnvironment.h"

namespace larkspire {

// An owner that is not a QQuickItem leaves item_ null: it finds no ancestor and reads its own
// values or the defaults.
NotchEnvironment::NotchEnvironment(QObject* owner) : QObject(owner), item_(qobject_cast<QQuickItem*>(owner))
{
    if (item_) {
        connect(item_, &QQuickItem::parentChanged, this, &NotchEnvironment::relink);
    }
    relink();
    // An enclosing writer may get its attached object only after this one.
    QMetaObject::invokeMethod(this, &NotchEnvironment::relink, Qt::QueuedConnection);
}

NotchEnvironment* NotchEnvironment::qmlAttachedProperties(QObject* owner)
{
    return new NotchEnvironment(owner);
}

NotchEnvironment* NotchEnvironment::nearestAncestor() const
{
    for (QQuickItem* ancestor = item_ ? item_->parentItem() : nullptr; ancestor; ancestor = ancestor->parentItem()) {
        // Only items that use the environment carry an attached object; create none on the way.
        if (auto* environment
            = qobject_cast<NotchEnvironment*>(qmlAttachedPropertiesObject<NotchEnvironment>(ancestor, false))) {
            return environment;
        }
    }
    return nullptr;
}

void NotchEnvironment::relink()
{
    // Drops the links to the former ancestor, whose changes no longer count here. On the first run
    // the connections are empty and this does nothing.
    disconnect(scaleLink_);
    disconnect(islandLink_);
    inherited_ = nearestAncestor();
    if (inherited_) {
        scaleLink_ = connect(inherited_, &NotchEnvironment::notchScaleChanged, this, [this] {
            // Tests whether a value was set, not what it is.
            if (!ownScale_) {
                Q_EMIT notchScaleChanged();
            }
        });
        islandLink_ = connect(inherited_, &NotchEnvironment::isDynamicIslandChanged, this, [this] {
            if (!ownIsDynamicIsland_) {
                Q_EMIT isDynamicIslandChanged();
            }
        });
    }
    announceChanges();
}

void NotchEnvironment::announceChanges()
{
    const qreal scale = notchScale();
    if (scale != lastScale_) {
        // Recorded before the signal, so that a relink started by a receiver does not announce the
        // same value again.
        lastScale_ = scale;
        Q_EMIT notchScaleChanged();
    }
    const bool island = isDynamicIsland();
    if (island != lastIsDynamicIsland_) {
        lastIsDynamicIsland_ = island;
        Q_EMIT isDynamicIslandChanged();
    }
}

qreal NotchEnvironment::notchScale() const
{
    // inherited_ is a QPointer, so a destroyed ancestor reads as null and ends the walk.
    for (const NotchEnvironment* writer = this; writer; writer = writer->inherited_.data()) {
        if (writer->ownScale_) {
            return writer->ownScale_.value_or(1.0);
        }
    }
    return 1.0;
}

void NotchEnvironment::setNotchScale(qreal scale)
{
    // An unset optional equals no number, so a first write of 1.0 is stored too and from then on
    // hides the inherited scale.
    if (ownScale_ == scale) {
        return;
    }
    ownScale_ = scale;
    lastScale_ = scale;
    Q_EMIT notchScaleChanged();
}

bool NotchEnvironment::isDynamicIsland() const
{
    for (const NotchEnvironment* writer = this; writer; writer = writer->inherited_.data()) {
        // A value set to false also ends the walk: it hides a true set further out.
        if (writer->ownIsDynamicIsland_) {
            return writer->ownIsDynamicIsland_.value_or(false);
        }
    }
    return false;
}

void NotchEnvironment::setIsDynamicIsland(bool isDynamicIsland)
{
    if (ownIsDynamicIsland_ == isDynamicIsland) {
        return;
    }
    ownIsDynamicIsland_ = isDynamicIsland;
    lastIsDynamicIsland_ = isDynamicIsland;
    Q_EMIT isDynamicIslandChanged();
}

} // namespace larkspire
