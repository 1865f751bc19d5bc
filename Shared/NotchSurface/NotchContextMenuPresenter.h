#pragma once

// Opens the notch's context menu as a popup window of its own
// (NotchContextMenuWindow), always in the dark appearance. The entries are
// built afresh on every opening, and a new opening closes the previous menu.
// A press the menu takes is its own: holdsPress() tells the program's watch of
// clicks outside the notch, which may hear of the press before or after the menu.
// The notch view calls popup() on a secondary click:
//
//   MouseArea { acceptedButtons: Qt.RightButton
//               onPressed: (mouse) => contextMenu.popup(mapToGlobal(mouse.x, mouse.y)) }
//
// Needs a QGuiApplication. Main thread only.

#include "Shared/NotchSurface/NotchContextMenu.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace larkspire {

class NotchContextMenuWindow;

class NotchContextMenuPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
public:
    // The menu's view is made in `engine`, which must outlive the presenter.
    NotchContextMenuPresenter(NotchContextMenu menu, QQmlEngine& engine, QObject* parent = nullptr);
    ~NotchContextMenuPresenter() override;

    Q_INVOKABLE void popup(const QPointF& globalPosition);

    // The menu of the latest opening while it is open.
    NotchContextMenuWindow* menuWindow() const;
    // True while a menu is open, and for a press (by its event timestamp) one took.
    bool holdsPress(quint64 timestamp) const;

private:
    NotchContextMenu menu_;
    QQmlEngine& engine_;
    QPointer<NotchContextMenuWindow> shown_;
    // The latest presses the menus took, newest last.
    QList<quint64> takenPresses_;
};

} // namespace larkspire
