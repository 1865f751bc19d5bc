/*
 * Serves a flat menu from a cached copy of its entries, against which ids are checked and from
 * which layouts and properties are built. refresh() replaces that copy and raises the revision
 * with it, so a host can tell a stale layout. Clicks, single or grouped, end in choose(), which
 * checks the caller before it emits chosen(). Callers of properties() and choose() must check the
 * id first, since both index the entries directly.
 */
#include "Platform/Linux/DBusMenuExporter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace larkspire {

DBusMenuExporter::DBusMenuExporter(QObject* parent) : QObject(parent)
{
    DBusMenuTypes::registerTypes();
}

void DBusMenuExporter::setEntries(StatusItem::MenuEntries entries)
{
    readEntries_ = std::move(entries);
    refresh();
}

bool DBusMenuExporter::refresh()
{
    // Without a reader the menu is empty; calling an empty std::function would throw.
    QList<StatusItem::MenuEntry> entries = readEntries_ ? readEntries_() : QList<StatusItem::MenuEntry> {};
    // An unchanged menu keeps its revision and sends no signal, so hosts need not fetch it again.
    if (entries == entries_) {
        return false;
    }
    entries_ = std::move(entries);
    ++revision_;
    // Parent 0 is the root: the whole layout is to be fetched again.
    Q_EMIT LayoutUpdated(revision_, 0);
    return true;
}

// Leaves out properties that have the protocol's default value: an enabled command "Save_as"
// without an icon gives only the label "Save__as". The id must be 0 or that of a current entry.
QVariantMap DBusMenuExporter::properties(int id, const QStringList& names) const
{
    QVariantMap all;
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else {
        const StatusItem::MenuEntry& entry = entries_.at(id - 1);
        if (entry.kind == StatusItem::MenuEntry::Kind::separator) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            // An underscore marks the access key; a label's own underscores are doubled.
            QString label = entry.label;
            all.insert(QStringLiteral("label"), label.replace(QLatin1Char('_'), QLatin1String("__")));
            if (!entry.iconName.isEmpty()) {
                all.insert(QStringLiteral("icon-name"), entry.iconName);
            }
            if (!entry.enabled || entry.kind == StatusItem::MenuEntry::Kind::text) {
                all.insert(QStringLiteral("enabled"), false);
            }
        }
    }
    // In this protocol an empty list of names asks for all properties.
    if (names.isEmpty()) {
        return all;
    }
    QVariantMap asked;
    for (const QString& name : names) {
        if (all.contains(name)) {
            asked.insert(name, all.value(name));
        }
    }
    return asked;
}

uint DBusMenuExporter::GetLayout(
    int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayoutItem& layout)
{
    if (!isKnown(parentId)) {
        // Once an error reply is sent, QtDBus drops the slot's return value, so what is returned
        // here does not reach the caller.
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(parentId));
        return revision_;
    }
    layout = {parentId, properties(parentId, propertyNames), {}};
    // Entries have no children, so every depth but 0, including -1 for no limit, gives the same
    // full list.
    if (parentId == 0 && recursionDepth != 0) {
        for (int id = 1; id <= entries_.size(); ++id) {
            layout.children.append({id, properties(id, propertyNames), {}});
        }
    }
    return revision_;
}

DBusMenuItemPropertiesList DBusMenuExporter::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    DBusMenuItemPropertiesList found;
    for (const int id : ids) {
        // Unknown ids are skipped without an error, so the answer can be shorter than the
        // question.
        if (isKnown(id)) {
            found.append({id, properties(id, propertyNames)});
        }
    }
    return found;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    if (!isKnown(id)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(id));
        return {};
    }
    // An absent property has no value to send: without an error QtDBus would
    // send nothing at all, and the caller would wait out its time-out.
    const QVariantMap found = properties(id, {name});
    if (!found.contains(name)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("menu item %1 has no property %2").arg(id).arg(name));
        return {};
    }
    return QDBusVariant(found.value(name));
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    if (!isKnown(id)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(id));
        return;
    }
    choose(id, eventId);
}

QList<int> DBusMenuExporter::EventGroup(const DBusMenuEventList& events)
{
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (!isKnown(event.id)) {
            unknown.append(event.id);
        } else if (!choose(event.id, event.eventId)) {
            // choose() has already answered the call with an error; going on could send a second
            // one for the same call.
            break;
        }
    }
    return unknown;
}

// Returns false only when it has sent an error reply, which tells EventGroup() to stop.
bool DBusMenuExporter::choose(int id, const QString& eventId)
{
    // Other events, and any on the root, count as handled without asking the bus who the caller
    // is.
    if (eventId != QLatin1String("clicked") || id == 0) {
        return true;
    }
    if (!isCallerOurUser()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only the session's own user may use this menu"));
        return false;
    }
    const StatusItem::MenuEntry& entry = entries_.at(id - 1);
    // A click on a separator, a text or a disabled command is ignored without an error. Id 3 is
    // reported as index 2.
    if (entry.kind == StatusItem::MenuEntry::Kind::command && entry.enabled) {
        Q_EMIT chosen(id - 1);
    }
    return true;
}

bool DBusMenuExporter::AboutToShow(int id)
{
    // Only the root can open, so other ids never need an update; true tells the host to fetch the
    // layout again.
    return id == 0 && refresh();
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updatesNeeded;
    for (const int id : ids) {
        // Ids that follow the root in the list are judged by the menu as just refreshed.
        if (!isKnown(id)) {
            idErrors.append(id);
        } else if (AboutToShow(id)) {
            updatesNeeded.append(id);
        }
    }
    return updatesNeeded;
}

// Works only while a call from the bus is being handled, as QDBusContext knows the message and
// connection only then. It waits for the bus to name the sender's user, and a failed lookup counts
// as a refusal.
bool DBusMenuExporter::isCallerOurUser()
{
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    return uid.isValid() && uid.value() == ::getuid();
}

} // namespace larkspire
