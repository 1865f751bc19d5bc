#pragma once

// The menu of the tray item: a version line and the commands that open the
// notch, the home-page editor, the clipboard history, the file shelf and the
// floating player, check for updates, open the settings, restart and quit.
// Labels follow the in-app language; items that need the running shell are
// left out while it is absent. Built afresh each time the menu opens.

#include <QList>
#include <QString>

#include <functional>

namespace larkspire {

class NotificationCenter;
class UserDefaults;

struct MenuBarMenuItem {
    enum class Kind { text, separator, command };
    Kind kind = Kind::command;
    QString key;
    QString label;
    // Freedesktop icon name; empty for none.
    QString iconName;
    bool enabled = true;
    std::function<void()> action;
};

class MenuBarMenu {
public:
    struct Commands {
        std::function<bool()> hasDelegate;
        std::function<bool()> isHomePageLiveActivityEnabled;
        std::function<bool()> hasFloatingPlayer;
        std::function<bool()> canCheckForUpdates;
        std::function<void()> openLarkspire;
        std::function<void()> toggleFloatingPlayer;
        std::function<void()> checkForUpdates;
        std::function<void()> showSettings;
        std::function<void()> restart;
        std::function<void()> quit;
    };

    MenuBarMenu(const UserDefaults& defaults, NotificationCenter& notifications, Commands commands);

    QList<MenuBarMenuItem> items() const;

private:
    QString label(const char* key, const char* fallback) const;
    MenuBarMenuItem command(
        const char* key, const char* fallback, const char* icon, std::function<void()> action) const;
    std::function<void()> post(const char* name) const;

    const UserDefaults& defaults_;
    NotificationCenter& notifications_;
    Commands commands_;
};

} // namespace larkspire
