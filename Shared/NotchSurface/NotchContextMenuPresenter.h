#pragma once

// Opens the notch's context menu as a popup window of its own
// (NotchContextMenuWindow), always in the dark appearance. The entries are
// built afresh on every opening, and a new opening closes the previous menu.
// The notch view calls popup() on a secondary click:
//
//   MouseArea { acceptedButtons: Qt.RightButton
//               onPressed: (mouse) => contextMenu.popup(mapToGlobal(mouse.x, mouse.y)) }
//
// Needs a QGuiApplication. Main thread only.

#include "Shared/NotchSurface/NotchContextMenu.h"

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

private:
    NotchContextMenu menu_;
    QQmlEngine& engine_;
    QPointer<NotchContextMenuWindow> shown_;
};

} // namespace larkspire
