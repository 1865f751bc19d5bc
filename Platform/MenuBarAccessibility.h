#pragma once

// The items of the system's menu bar as the accessibility tree shows them:
// their "AXIdentifier", "AXTitle" and "AXValue" texts (trimmed, empty when
// missing) and those of their children. Every call asks another process and
// may block until it answers. Where the desktop has no such tree
// (InactiveMenuBarAccessibility) the process is never trusted and there are no
// items.

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct MenuBarItem {
    // Names the element for rereading it; meaningful to its source only.
    quint64 handle = 0;
    QString identifier;
    QString title;
    QString value;
    QList<MenuBarItem> children;
};

class MenuBarAccessibility {
public:
    virtual ~MenuBarAccessibility() = default;
    // Whether the user let this program read other applications.
    virtual bool isProcessTrusted() = 0;
    // The menu bar's items in order; empty without a menu bar.
    virtual QList<MenuBarItem> menuBarItems() = 0;
    // The item's texts now; none when it is gone.
    virtual std::optional<MenuBarItem> reread(const MenuBarItem& item) = 0;

protected:
    MenuBarAccessibility() = default;
    MenuBarAccessibility(const MenuBarAccessibility&) = default;
    MenuBarAccessibility& operator=(const MenuBarAccessibility&) = default;
};

class InactiveMenuBarAccessibility final : public MenuBarAccessibility {
public:
    bool isProcessTrusted() override { return false; }
    QList<MenuBarItem> menuBarItems() override { return {}; }
    std::optional<MenuBarItem> reread(const MenuBarItem&) override { return std::nullopt; }
};

} // namespace larkspire
