#pragma once

// The tray item of the program (a StatusNotifierItem, or an XEmbed icon where
// the panel only knows those), present while "isMenuBarIconVisible" is on;
// switching the setting adds or removes it at once. Hiding it stops nothing else.
// A left click opens the same menu as a right click, where the pointer is.

#include "App/MenuBarMenu.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace larkspire {

class UserDefaults;

class MenuBarItem : public QObject {
    Q_OBJECT
public:
    static constexpr const char* visibilityKey = "isMenuBarIconVisible";

    MenuBarItem(UserDefaults& defaults, MenuBarMenu menu, QObject* parent = nullptr);

    bool isVisible() const { return tray_.isVisible(); }
    const MenuBarMenu& menu() const { return menu_; }

private:
    void applyVisibility();

    UserDefaults& defaults_;
    MenuBarMenu menu_;
    QMenu contextMenu_;
    QSystemTrayIcon tray_ {this};
};

} // namespace larkspire
