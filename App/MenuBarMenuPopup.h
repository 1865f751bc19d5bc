#pragma once

// The tray's menu in a popup of the program's own, at the pointer: for the
// hosts that activate the item on a left click (lxqt-panel) instead of opening
// its menu. The same entries as the host's menu, drawn as the notch's context
// menu is (NotchContextMenuWindow); a new opening closes the one before.
// Main thread only.

#include "App/MenuBarMenu.h"
#include "Shared/NotchSurface/NotchContextMenuItem.h"

#include <QList>
#include <QPoint>
#include <QPointer>

#include <functional>

class QQmlEngine;

namespace larkspire {

class NotchContextMenuWindow;

class MenuBarMenuPopup {
public:
    // `engine` gives the engine the popup's view is made in; null while there is none yet.
    explicit MenuBarMenuPopup(std::function<QQmlEngine*()> engine);
    ~MenuBarMenuPopup();
    MenuBarMenuPopup(const MenuBarMenuPopup&) = delete;
    MenuBarMenuPopup& operator=(const MenuBarMenuPopup&) = delete;

    // False when it could not be shown.
    bool popUp(const QList<MenuBarMenuItem>& items, const QPoint& globalPosition);
    // The popup while it is open.
    NotchContextMenuWindow* window() const;

    // The tray's entries as the popup shows them, each with its symbol.
    static QList<NotchContextMenuItem> contextMenuItems(const QList<MenuBarMenuItem>& items);

private:
    std::function<QQmlEngine*()> engine_;
    QPointer<NotchContextMenuWindow> shown_;
};

} // namespace larkspire
