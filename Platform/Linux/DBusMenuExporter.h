#pragma once

// Puts a flat menu on the session bus as com.canonical.dbusmenu (the menu of
// a status notifier item): the root (id 0) holds the entries, entry i has id
// i + 1. The entries are read again when a host is about to show the menu
// and when refresh() is called; a changed menu gets a new revision, which
// LayoutUpdated announces. A "clicked" event on an enabled command reports
// its index through chosen(); only callers of our own user are served.
// Main thread only.

#include "Platform/Linux/DBusMenuTypes.h"
#include "Platform/StatusItem.h"

#include <QDBusContext>
#include <QObject>

namespace larkspire {

class DBusMenuExporter : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    static constexpr const char* objectPath = "/MenuBar";

    explicit DBusMenuExporter(QObject* parent = nullptr);

    void setEntries(StatusItem::MenuEntries entries);
    // Reads the entries again; true when the menu changed.
    bool refresh();
    uint revision() const { return revision_; }

    static uint version() { return 3; }
    static QString textDirection() { return QStringLiteral("ltr"); }
    static QString status() { return QStringLiteral("normal"); }
    static QStringList iconThemePath() { return {}; }

public Q_SLOTS:
    Q_SCRIPTABLE uint GetLayout(
        int parentId, int recursionDepth, const QStringList& propertyNames, larkspire::DBusMenuLayoutItem& layout);
    Q_SCRIPTABLE larkspire::DBusMenuItemPropertiesList GetGroupProperties(
        const QList<int>& ids, const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const larkspire::DBusMenuEventList& events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const larkspire::DBusMenuItemPropertiesList& updatedProperties,
        const larkspire::DBusMenuItemPropertyNamesList& removedProperties);
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);
    void chosen(int index);

private:
    bool isKnown(int id) const { return id >= 0 && id <= entries_.size(); }
    QVariantMap properties(int id, const QStringList& names) const;
    bool choose(int id, const QString& eventId);
    bool isCallerOurUser();

    StatusItem::MenuEntries readEntries_;
    QList<StatusItem::MenuEntry> entries_;
    uint revision_ = 1;
};

} // namespace larkspire
