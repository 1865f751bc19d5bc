#pragma once

// The tray item of the program, present while "isMenuBarIconVisible" is on;
// switching the setting adds or removes it at once. Hiding it stops nothing
// else. The status item asks for the menu each time a host is about to show
// it, so the language and switches are current; a left click opens the same
// menu as a right click, from the host, or, where the host activates the item
// instead, from `popUp` (MenuBarMenuPopup at the pointer).

#include "App/MenuBarMenu.h"
#include "Platform/StatusItem.h"

#include <QObject>

#include <functional>
#include <memory>

namespace larkspire {

class UserDefaults;

class MenuBarItem : public QObject {
    Q_OBJECT
public:
    static constexpr const char* visibilityKey = "isMenuBarIconVisible";

    // Shows the menu's items at the pointer.
    using PopUp = std::function<void(const QList<MenuBarMenuItem>& items)>;

    MenuBarItem(UserDefaults& defaults, MenuBarMenu menu, std::unique_ptr<StatusItem> statusItem, PopUp popUp = {},
        QObject* parent = nullptr);

    bool isVisible() const { return statusItem_->isShown(); }
    const MenuBarMenu& menu() const { return menu_; }
    StatusItem& statusItem() { return *statusItem_; }

private:
    QList<StatusItem::MenuEntry> entries();
    void run(int index);
    void applyVisibility();

    UserDefaults& defaults_;
    MenuBarMenu menu_;
    std::unique_ptr<StatusItem> statusItem_;
    PopUp popUp_;
    // The items of the menu the host shows now, whose actions a choice runs.
    QList<MenuBarMenuItem> shownItems_;
};

} // namespace larkspire
