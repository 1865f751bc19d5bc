/*
 * Turns the current settings and the commands given at construction into a list of menu entries.
 * items() reads the settings anew on each call and appends the entries in display order; command()
 * and request() look up an entry's text and attach its action. Nothing is cached, so a list keeps
 * the state of the moment it was built. Its actions hold copies of the command functions but refer
 * to the notification center and the application settings by reference, so both must outlive the
 * list as well.
 */
#include "Shared/NotchSurface/NotchContextMenu.h"

#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Localisation/L10n.h"

namespace larkspire {

namespace {

// A divider counts as enabled; its kind alone keeps the entries model from choosing it.
NotchContextMenuItem divider()
{
    return {NotchContextMenuItem::Kind::divider, {}, {}, {}, true, {}};
}

// Calling an empty std::function throws, so a command that was left unset does nothing instead.
void runIfSet(const std::function<void()>& action)
{
    if (action) {
        action();
    }
}

} // namespace

NotchContextMenu::NotchContextMenu(SettingsViewModel& settings, NotificationCenter& notifications, Commands commands)
    : settings_(settings), notifications_(notifications), commands_(std::move(commands))
{
}

NotchContextMenuItem NotchContextMenu::command(
    const char* key, const char* fallback, const char* symbolName, std::function<void()> action) const
{
    const QString textKey = QString::fromLatin1(key);
    // The fallback is read as UTF-8 because "Customize Home…" ends in a character outside Latin-1;
    // the keys and symbol names are plain ASCII.
    return {NotchContextMenuItem::Kind::command, textKey,
        L10n::app(settings_.defaults(), textKey, QString::fromUtf8(fallback)), QString::fromLatin1(symbolName), true,
        std::move(action)};
}

NotchContextMenuItem NotchContextMenu::request(
    const char* key, const char* fallback, const char* symbolName, const char* name) const
{
    // Captures the center and not `this`, so the entry still works once this menu object is gone.
    return command(key, fallback, symbolName,
        [&center = notifications_, notification = QString::fromLatin1(name)] { center.post(notification); });
}

QList<NotchContextMenuItem> NotchContextMenu::items() const
{
    ApplicationSettingsStore& application = settings_.application();
    const MediaAndFilesSettingsStore& mediaAndFiles = settings_.mediaAndFiles();
    QList<NotchContextMenuItem> items;
    if (settings_.homePage().isHomePageLiveActivityEnabled.value()) {
        items.append(request("menuBar.customizeHome", "Customize Home…", "square.grid.2x2", "LarkspireCustomizeHome"));
    }
    items.append(
        request("menuBar.clipboardHistory", "Clipboard History", "doc.on.clipboard", "LarkspireClipboardHistory"));
    if (mediaAndFiles.isDragAndDropLiveActivityEnabled.value() && mediaAndFiles.isTrayLiveActivityEnabled.value()) {
        items.append(request("menuBar.fileShelf", "File Shelf", "tray.full.fill", "LarkspireOpenFileShelf"));
    }
    items.append(divider());
    NotchContextMenuItem updates = command("menuBar.checkForUpdates", "Check for Updates", "arrow.down.circle",
        [check = commands_.checkForUpdates] { runIfSet(check); });
    // Asked once per list, so an open menu keeps the answer it was built with; an unset query
    // leaves the entry disabled.
    updates.isEnabled = commands_.canCheckForUpdates && commands_.canCheckForUpdates();
    items.append(updates);
    items.append(
        command("menuBar.settings", "Settings", "gearshape", [show = commands_.showSettings] { runIfSet(show); }));
    // The group brings its own divider, so without it a single divider stands between Settings and
    // Restart.
    if (!application.isMenuBarIconVisible.value()) {
        items.append(divider());
        items.append(command("menuBar.showMenuBarIcon", "Show Menu Bar Icon", "menubar.rectangle",
            [&application] { application.isMenuBarIconVisible.set(true); }));
    }
    items.append(divider());
    items.append(command("menuBar.restart", "Restart", "arrow.trianglehead.2.counterclockwise.rotate.90",
        [restart = commands_.restart] { runIfSet(restart); }));
    items.append(command(
        "menuBar.quit", "Quit", "rectangle.portrait.and.arrow.right", [quit = commands_.quit] { runIfSet(quit); }));
    return items;
}

} // namespace larkspire
