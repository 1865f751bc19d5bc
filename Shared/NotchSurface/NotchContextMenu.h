#pragma once

// The entries of the menu that a secondary click on the notch opens, as they
// are at this moment (build them each time the menu opens):
//
//   Customize Home…      while the home pages' live activity is on
//   Clipboard History
//   File Shelf           while drag and drop and the file tray are both on
//   ───
//   Check for Updates    disabled while no update check is possible
//   Settings
//   ───                  } while the menu-bar icon is hidden
//   Show Menu Bar Icon   }
//   ───
//   Restart
//   Quit
//
// The three panel entries post "LarkspireCustomizeHome", "LarkspireClipboardHistory"
// and "LarkspireOpenFileShelf" and wait for nobody; "Show Menu Bar Icon" turns
// the icon setting on. Texts follow the in-app language. Main thread only.

#include "Shared/NotchSurface/NotchContextMenuItem.h"

#include <QList>

#include <functional>

namespace larkspire {

class NotificationCenter;
class SettingsViewModel;

class NotchContextMenu {
public:
    struct Commands {
        std::function<bool()> canCheckForUpdates;
        // Brings the program to the front, then checks for updates where it can.
        std::function<void()> checkForUpdates;
        std::function<void()> showSettings;
        std::function<void()> restart;
        std::function<void()> quit;
    };

    // `settings` and `notifications` must outlive the menu.
    NotchContextMenu(SettingsViewModel& settings, NotificationCenter& notifications, Commands commands);

    QList<NotchContextMenuItem> items() const;

private:
    NotchContextMenuItem command(
        const char* key, const char* fallback, const char* symbolName, std::function<void()> action) const;
    NotchContextMenuItem request(const char* key, const char* fallback, const char* symbolName, const char* name) const;

    SettingsViewModel& settings_;
    NotificationCenter& notifications_;
    Commands commands_;
};

} // namespace larkspire
