/*
 * Turns a set of callbacks into the ordered entries of a menu, afresh on each call of items(). An
 * entry carries its text key, a label looked up through the settings at that moment, an icon name
 * and the action to run. Some actions are the callbacks themselves, others post a named
 * notification. The query callbacks are called without a test for emptiness, so hasDelegate and
 * canCheckForUpdates must be set, and the other two queries whenever hasDelegate answers true.
 */
#include "App/MenuBarMenu.h"

#include "App/AppVersionText.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Localisation/L10n.h"

namespace larkspire {

MenuBarMenu::MenuBarMenu(const UserDefaults& defaults, NotificationCenter& notifications, Commands commands)
    : defaults_(defaults), notifications_(notifications), commands_(std::move(commands))
{
}

QString MenuBarMenu::label(const char* key, const char* fallback) const
{
    return L10n::app(defaults_, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

MenuBarMenuItem MenuBarMenu::command(
    const char* key, const char* fallback, const char* icon, std::function<void()> action) const
{
    return {MenuBarMenuItem::Kind::command, QString::fromLatin1(key), label(key, fallback), QString::fromLatin1(icon),
        true, std::move(action)};
}

std::function<void()> MenuBarMenu::post(const char* name) const
{
    // The name is copied into the closure but the centre is held by reference, so the centre must
    // outlive the items built here.
    return [&center = notifications_, name = QString::fromLatin1(name)] { center.post(name); };
}

QList<MenuBarMenuItem> MenuBarMenu::items() const
{
    // Asked once per list, so the entries agree on it.
    const bool hasDelegate = commands_.hasDelegate();
    QList<MenuBarMenuItem> items;
    // The number is filled in after the lookup, so a translation has to keep the %1.
    items.append({MenuBarMenuItem::Kind::text, QStringLiteral("menuBar.version"),
        label("menuBar.version", "Version: %1").arg(AppVersionText::appVersionText()), {}, false, {}});
    items.append({MenuBarMenuItem::Kind::separator, {}, {}, {}, true, {}});
    // Without a delegate the entry keeps its label but opens the settings.
    items.append(command("menuBar.openLarkspire", "Open Larkspire", "larkspire",
        hasDelegate ? commands_.openLarkspire : commands_.showSettings));
    if (hasDelegate && commands_.isHomePageLiveActivityEnabled()) {
        items.append(command("menuBar.customizeHome", "Customize Home…", "view-grid", post("LarkspireCustomizeHome")));
    }
    if (hasDelegate) {
        items.append(
            command("menuBar.clipboardHistory", "Clipboard History", "edit-paste", post("LarkspireClipboardHistory")));
        items.append(command("menuBar.fileShelf", "File Shelf", "folder", post("LarkspireOpenFileShelf")));
    }
    if (hasDelegate && commands_.hasFloatingPlayer()) {
        items.append(
            command("menuBar.floatingPlayer", "Floating Player", "window-new", commands_.toggleFloatingPlayer));
    }
    MenuBarMenuItem updates
        = command("menuBar.checkForUpdates", "Check for Updates", "system-software-update", commands_.checkForUpdates);
    // command() makes its items enabled, so the state is changed before the copy goes into the
    // list. Unlike the entries above, this one stays in the menu when it cannot be used.
    updates.enabled = commands_.canCheckForUpdates();
    items.append(updates);
    items.append(command("menuBar.settings", "Settings", "preferences-system", commands_.showSettings));
    items.append({MenuBarMenuItem::Kind::separator, {}, {}, {}, true, {}});
    items.append(command("menuBar.restart", "Restart", "view-refresh", commands_.restart));
    items.append(command("menuBar.quit", "Quit", "application-exit", commands_.quit));
    return items;
}

} // namespace larkspire
