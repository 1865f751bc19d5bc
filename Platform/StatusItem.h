#pragma once

// The program's item in the desktop's status area (its tray icon) with a
// menu. The item asks for the menu's entries each time a host is about to
// show it, and reports the chosen entry by its index. Where the desktop
// shows no such items the item stays unshown and nothing else is affected.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace larkspire {

class StatusItem : public QObject {
    Q_OBJECT
public:
    struct MenuEntry {
        enum class Kind { text, separator, command };
        Kind kind = Kind::command;
        QString label;
        // Freedesktop icon name; empty for none.
        QString iconName;
        bool enabled = true;

        bool operator==(const MenuEntry&) const = default;
    };
    using MenuEntries = std::function<QList<MenuEntry>()>;

    virtual void setMenuEntries(MenuEntries entries) = 0;
    // The entries may have changed: a host showing the menu gets them again.
    virtual void menuMayHaveChanged() = 0;
    virtual void setVisible(bool visible) = 0;
    // Whether a host of the desktop shows the item now.
    virtual bool isShown() const = 0;

Q_SIGNALS:
    void menuEntryChosen(int index);
    // A host asked the item to act (lxqt-panel on a left click) instead of
    // showing its menu, at this point of the screen (0, 0 when it gave none).
    void activated(const QPoint& globalPosition);
    void shownChanged();

protected:
    explicit StatusItem(QObject* parent = nullptr) : QObject(parent) { }
};

} // namespace larkspire
