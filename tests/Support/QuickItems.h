#pragma once

// Finding a view's items by object name, delegates of repeaters and views
// included (they are child items, not QObject children, of what holds them).

#include <QList>
#include <QQuickItem>
#include <QString>

namespace larkspire::testing {

// The items named `name` below `root` (itself included), breadth first.
inline QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    QList<QQuickItem*> pending {root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->objectName() == name) {
            found.append(item);
        }
        pending.append(item->childItems());
    }
    return found;
}

// The first item named `name` below `root`, or null.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = findItems(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace larkspire::testing
