#pragma once

// The entries of one opening of the notch's context menu as a list model for
// its view, with the entry that the pointer or the arrow keys point at
// (`currentIndex`, -1 for none). Only enabled commands can become current or
// be triggered; triggering announces the row and leaves running its action to
// whoever shows the menu. Main thread only.

#include "Shared/NotchSurface/NotchContextMenuItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotchContextMenuEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the context menu's window")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
public:
    enum Role { textRole = Qt::UserRole + 1, keyRole, symbolNameRole, isDividerRole, isEnabledRole };

    explicit NotchContextMenuEntries(QList<NotchContextMenuItem> items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const NotchContextMenuItem& item(int row) const { return items_.at(row); }
    int currentIndex() const { return currentIndex_; }

    // The pointer is over `row`, or over no entry at -1.
    Q_INVOKABLE void hover(int row);
    // Makes the next choosable entry after the current one current (before it
    // for a negative step), wrapping round at the ends.
    void moveCurrent(int step);
    Q_INVOKABLE void trigger(int row);
    void triggerCurrent() { trigger(currentIndex_); }

Q_SIGNALS:
    void currentIndexChanged();
    void triggered(int row);

private:
    bool isChoosable(int row) const;
    void setCurrentIndex(int row);

    QList<NotchContextMenuItem> items_;
    int currentIndex_ = -1;
};

} // namespace larkspire
