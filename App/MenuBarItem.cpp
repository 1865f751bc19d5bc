#include "App/MenuBarItem.h"

#include "Platform/UserDefaults.h"

#include <QCursor>

namespace larkspire {

MenuBarItem::MenuBarItem(UserDefaults& defaults, MenuBarMenu menu, QObject* parent)
    : QObject(parent), defaults_(defaults), menu_(std::move(menu))
{
    tray_.setIcon(QIcon(QStringLiteral(":/App/Resources/TrayIcon.svg")));
    tray_.setToolTip(QStringLiteral("Larkspire"));
    tray_.setContextMenu(&contextMenu_);
    // The menu is built when it opens, so the language and switches are current.
    menu_.populate(contextMenu_);
    connect(&contextMenu_, &QMenu::aboutToShow, this, [this] { menu_.populate(contextMenu_); });
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            contextMenu_.popup(QCursor::pos());
        }
    });
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == QLatin1String(visibilityKey)) {
            applyVisibility();
        }
    });
    applyVisibility();
}

void MenuBarItem::applyVisibility()
{
    tray_.setVisible(defaults_.boolValue(QString::fromLatin1(visibilityKey), true));
}

} // namespace larkspire
