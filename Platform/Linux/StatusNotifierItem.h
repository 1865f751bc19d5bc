#pragma once

// The program's tray icon as a StatusNotifierItem (org.kde.StatusNotifierItem
// on the session bus, under a name of its own, "org.kde.StatusNotifierItem-
// <pid>-1"), registered with the desktop's org.kde.StatusNotifierWatcher,
// with its menu exported as com.canonical.dbusmenu. The item is only a menu
// (ItemIsMenu), so hosts open the menu on a left click as on a right click.
// It follows the watcher: registered again when one starts, unshown while
// none runs (then the icon is simply absent and the program carries on).
// Hiding releases the name, which takes the item off every host. Main thread
// only.

#include "Platform/Linux/DBusMenuExporter.h"
#include "Platform/StatusItem.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QList>
#include <QString>

namespace larkspire {

// One size of the icon: (iiay), ARGB32 in network byte order.
struct StatusNotifierIconPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using StatusNotifierIconPixmaps = QList<StatusNotifierIconPixmap>;

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierIconPixmap& pixmap);

class StatusNotifierItem final : public StatusItem {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(larkspire::StatusNotifierIconPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
public:
    static constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* watcherPath = "/StatusNotifierWatcher";
    static constexpr const char* objectPath = "/StatusNotifierItem";

    // The icon file is read, and drawn at the sizes hosts ask for, when they
    // first ask: reading an SVG loads Qt's SVG icon engine.
    StatusNotifierItem(QDBusConnection connection, QString title, QString iconFile, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    QString serviceName() const { return serviceName_; }
    const DBusMenuExporter& menuExporter() const { return menu_; }

    void setMenuEntries(MenuEntries entries) override;
    void menuMayHaveChanged() override;
    void setVisible(bool visible) override;
    bool isShown() const override { return isShown_; }

    static QString category() { return QStringLiteral("ApplicationStatus"); }
    static QString id() { return QStringLiteral("larkspire"); }
    QString title() const { return title_; }
    static QString status() { return QStringLiteral("Active"); }
    static int windowId() { return 0; }
    static QString iconName() { return {}; }
    StatusNotifierIconPixmaps iconPixmap() const;
    static bool itemIsMenu() { return true; }
    static QDBusObjectPath menu() { return QDBusObjectPath(QString::fromLatin1(DBusMenuExporter::objectPath)); }

public Q_SLOTS:
    // Hosts show the menu on ContextMenu; one that activates the item on a
    // left click wants it too, and gets it from the program.
    Q_SCRIPTABLE void ContextMenu(int, int) { }
    Q_SCRIPTABLE void Activate(int x, int y) { Q_EMIT activated(QPoint(x, y)); }
    Q_SCRIPTABLE void SecondaryActivate(int, int) { }
    Q_SCRIPTABLE void Scroll(int, const QString&) { }

Q_SIGNALS:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewStatus(const QString& status);

private:
    // Looks the watcher's owner up, then registers the item with it.
    void registerWithWatcher();
    void registerWith(const QString& owner, quint64 generation);
    void setShown(bool shown);

    QDBusConnection connection_;
    QString title_;
    QString iconFile_;
    QString serviceName_;
    DBusMenuExporter menu_;
    QDBusServiceWatcher watcher_;
    bool isExported_ = false;
    bool wantsVisible_ = false;
    bool isShown_ = false;
    bool isRegistering_ = false;
    // The unique names of the watcher's latest owner and of the one that took the item.
    QString watcherOwner_;
    QString registeredWith_;
    // Answers to registrations made before the latest change are ignored.
    quint64 generation_ = 0;
    mutable StatusNotifierIconPixmaps pixmaps_;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::StatusNotifierIconPixmap)
