/*
 * Shows a list of tray entries in a context menu window and keeps track of that window. popUp()
 * asks for the QML engine, dismisses the previous window, converts the entries and opens a new
 * window at the given point. The window is held by a guarded pointer that turns null when the
 * window is destroyed, so it is tested before use. A window that is already closing counts as gone
 * for window() and for the destructor.
 */
#include "App/MenuBarMenuPopup.h"

#include "Shared/NotchSurface/NotchContextMenuWindow.h"

#include <QHash>

namespace larkspire {

namespace {

// The symbols of the tray's entries, by text key: those the notch's context
// menu has for the same entries, and their kin for the rest.
QString symbolFor(const QString& key)
{
    static const QHash<QString, QString> symbols {
        {QStringLiteral("menuBar.version"), QStringLiteral("info.circle")},
        {QStringLiteral("menuBar.openLarkspire"), QStringLiteral("inset.filled.capsule")},
        {QStringLiteral("menuBar.customizeHome"), QStringLiteral("square.grid.2x2")},
        {QStringLiteral("menuBar.clipboardHistory"), QStringLiteral("doc.on.clipboard")},
        {QStringLiteral("menuBar.fileShelf"), QStringLiteral("tray.full.fill")},
        {QStringLiteral("menuBar.floatingPlayer"), QStringLiteral("play.rectangle.fill")},
        {QStringLiteral("menuBar.checkForUpdates"), QStringLiteral("arrow.down.circle")},
        {QStringLiteral("menuBar.settings"), QStringLiteral("gearshape")},
        {QStringLiteral("menuBar.restart"), QStringLiteral("arrow.trianglehead.2.counterclockwise.rotate.90")},
        {QStringLiteral("menuBar.quit"), QStringLiteral("rectangle.portrait.and.arrow.right")},
    };
    // A key without a line in the table gives an empty symbol, so a new entry needs its line here
    // under exactly the key the menu uses.
    return symbols.value(key);
}

} // namespace

MenuBarMenuPopup::MenuBarMenuPopup(std::function<QQmlEngine*()> engine) : engine_(std::move(engine))
{
}

MenuBarMenuPopup::~MenuBarMenuPopup()
{
    NotchContextMenuWindow* window = shown_.data();
    // An open window is deleted directly, since dismiss() would only delete it later.
    if (window != nullptr && !window->isClosing()) {
        delete window;
    }
}

QList<NotchContextMenuItem> MenuBarMenuPopup::contextMenuItems(const QList<MenuBarMenuItem>& items)
{
    QList<NotchContextMenuItem> converted;
    for (const MenuBarMenuItem& item : items) {
        if (item.kind == MenuBarMenuItem::Kind::separator) {
            converted.append({NotchContextMenuItem::Kind::divider, {}, {}, {}, false, {}});
            continue;
        }
        // A text entry (the version) is shown and cannot be chosen.
        const bool isCommand = item.kind == MenuBarMenuItem::Kind::command;
        // The version line becomes a command too, but one that is not enabled and has no action. A
        // disabled command, such as the update check while it is not possible, keeps its action
        // and is only marked as not enabled.
        converted.append({NotchContextMenuItem::Kind::command, item.key, item.label, symbolFor(item.key),
            isCommand && item.enabled, isCommand ? item.action : std::function<void()> {}});
    }
    return converted;
}

bool MenuBarMenuPopup::popUp(const QList<MenuBarMenuItem>& items, const QPoint& globalPosition)
{
    // Asked on each call, as the engine may come later. Without one, a popup that is still open is
    // left as it is.
    QQmlEngine* engine = engine_ ? engine_() : nullptr;
    if (engine == nullptr) {
        return false;
    }
    if (NotchContextMenuWindow* previous = shown_.data(); previous != nullptr) {
        // Deleted later: this may run while the old menu still delivers an event.
        previous->dismiss();
    }
    auto* window = new NotchContextMenuWindow(*engine, contextMenuItems(items));
    // Stored before openAt(), so the popup is tracked while it opens. If opening fails, the new
    // window is dismissed as well, and the earlier popup does not come back.
    shown_ = window;
    if (!window->openAt(globalPosition)) {
        window->dismiss();
        return false;
    }
    return true;
}

NotchContextMenuWindow* MenuBarMenuPopup::window() const
{
    NotchContextMenuWindow* window = shown_.data();
    return window != nullptr && !window->isClosing() ? window : nullptr;
}

} // namespace larkspire
