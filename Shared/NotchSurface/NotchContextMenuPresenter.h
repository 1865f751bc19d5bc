#pragma once

// Opens the notch's context menu as a real popup menu (its own top-level
// window, so the notch window's click-through input shape does not cut it
// off), always in the dark appearance. The entries are built afresh on every
// opening. The notch view calls popup() on a secondary click:
//
//   MouseArea { acceptedButtons: Qt.RightButton
//               onPressed: (mouse) => contextMenu.popup(mapToGlobal(mouse.x, mouse.y)) }
//
// Needs a QApplication. Main thread only.

#include "Shared/NotchSurface/NotchContextMenu.h"

#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotchContextMenuPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
public:
    explicit NotchContextMenuPresenter(NotchContextMenu menu, QObject* parent = nullptr);
    ~NotchContextMenuPresenter() override;

    Q_INVOKABLE void popup(const QPointF& globalPosition);

    // The menu of the latest opening while it exists (it is replaced by the next one).
    QMenu* menu() const { return shown_; }

    static QPalette darkPalette();

private:
    NotchContextMenu menu_;
    QPointer<QMenu> shown_;
};

} // namespace larkspire
