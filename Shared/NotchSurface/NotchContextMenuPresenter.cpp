#include "Shared/NotchSurface/NotchContextMenuPresenter.h"

#include <QAction>
#include <QIcon>
#include <QPalette>

namespace larkspire {

NotchContextMenuPresenter::NotchContextMenuPresenter(NotchContextMenu menu, QObject* parent)
    : QObject(parent), menu_(std::move(menu))
{
}

NotchContextMenuPresenter::~NotchContextMenuPresenter()
{
    delete shown_.data();
}

void NotchContextMenuPresenter::popup(const QPointF& globalPosition)
{
    if (shown_) {
        // Deleted later: this may run while the old menu still delivers an event.
        shown_->hide();
        shown_->deleteLater();
    }
    auto* menu = new QMenu;
    menu->setPalette(darkPalette());
    for (const NotchContextMenuItem& item : menu_.items()) {
        if (item.kind == NotchContextMenuItem::Kind::divider) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QIcon::fromTheme(item.iconName), item.text);
        action->setObjectName(item.key);
        action->setEnabled(item.isEnabled);
        connect(action, &QAction::triggered, menu, [run = item.action] {
            if (run) {
                run();
            }
        });
    }
    shown_ = menu;
    menu->popup(globalPosition.toPoint());
}

QPalette NotchContextMenuPresenter::darkPalette()
{
    QPalette palette;
    const QColor window(0x2a, 0x2a, 0x2c);
    const QColor text(0xf2, 0xf2, 0xf2);
    const QColor disabledText(0x80, 0x80, 0x84);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, window);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Highlight, QColor(0x3a, 0x6e, 0xd8));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4c));
    palette.setColor(QPalette::Mid, QColor(0x3a, 0x3a, 0x3e));
    palette.setColor(QPalette::Dark, QColor(0x1c, 0x1c, 0x1e));
    return palette;
}

} // namespace larkspire
