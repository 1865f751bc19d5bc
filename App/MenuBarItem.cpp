/*
 * Shows the program's menu through a status item: entries() converts the menu's items when asked,
 * and run() carries out the chosen one. Both share shownItems_, the list last handed out.
 * Activation goes past it and pops up the menu's current items. Every settings change announces a
 * possibly different menu, and the visibility key also shows or hides the item.
 */
#include "App/MenuBarItem.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

StatusItem::MenuEntry::Kind entryKind(MenuBarMenuItem::Kind kind)
{
    switch (kind) {
    case MenuBarMenuItem::Kind::text:
        return StatusItem::MenuEntry::Kind::text;
    case MenuBarMenuItem::Kind::separator:
        return StatusItem::MenuEntry::Kind::separator;
    case MenuBarMenuItem::Kind::command:
        break;
    }
    return StatusItem::MenuEntry::Kind::command;
}

} // namespace

MenuBarItem::MenuBarItem(
    UserDefaults& defaults, MenuBarMenu menu, std::unique_ptr<StatusItem> statusItem, PopUp popUp, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      menu_(std::move(menu)),
      statusItem_(std::move(statusItem)),
      popUp_(std::move(popUp))
{
    statusItem_->setMenuEntries([this] { return entries(); });
    connect(statusItem_.get(), &StatusItem::menuEntryChosen, this, &MenuBarItem::run);
    connect(statusItem_.get(), &StatusItem::activated, this, [this] {
        if (popUp_) {
            popUp_(menu_.items());
        }
    });
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == QLatin1String(visibilityKey)) {
            applyVisibility();
        }
        // The labels and the items shown follow the settings.
        statusItem_->menuMayHaveChanged();
    });
    applyVisibility();
}

QList<StatusItem::MenuEntry> MenuBarItem::entries()
{
    // Kept so that a chosen index finds the item its entry was made from, even if the menu would
    // give a different list by then.
    shownItems_ = menu_.items();
    QList<StatusItem::MenuEntry> entries;
    for (const MenuBarMenuItem& item : shownItems_) {
        entries.append({entryKind(item.kind), item.label, item.iconName, item.enabled});
    }
    return entries;
}

void MenuBarItem::run(int index)
{
    // Before the first entries() call the list is empty and each index is refused; an item without
    // an action does nothing.
    if (index >= 0 && index < shownItems_.size() && shownItems_.at(index).action) {
        shownItems_.at(index).action();
    }
}

void MenuBarItem::applyVisibility()
{
    statusItem_->setVisible(defaults_.boolValue(QString::fromLatin1(visibilityKey), true));
}

} // namespace larkspire
