/*
 * Teaches QtDBus to write and read the menu's structures. registerTypes() must run before any of
 * them crosses the bus, since it ties each type to the stream operators below. Both operators of a
 * pair go through the fields in the same order, and that order is the wire format: a field changed
 * in one must change in the other and in the signature noted at the struct.
 */
#include "Platform/Linux/DBusMenuTypes.h"

#include <QDBusMetaType>

namespace larkspire {

void DBusMenuTypes::registerTypes()
{
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    // A list is a type of its own to QtDBus, so registering its element is not enough.
    qDBusRegisterMetaType<QList<DBusMenuLayoutItem>>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
    qDBusRegisterMetaType<DBusMenuItemPropertyNames>();
    qDBusRegisterMetaType<DBusMenuItemPropertyNamesList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEventList>();
    // The exporter's slots and signals name the lists by their aliases, and
    // QtDBus finds a parameter's type by the name it is written with: without
    // these, it leaves EventGroup and ItemsPropertiesUpdated off the bus.
    qRegisterMetaType<DBusMenuItemPropertiesList>("larkspire::DBusMenuItemPropertiesList");
    qRegisterMetaType<DBusMenuItemPropertyNamesList>("larkspire::DBusMenuItemPropertyNamesList");
    qRegisterMetaType<DBusMenuEventList>("larkspire::DBusMenuEventList");
}

// A D-Bus signature cannot contain itself, so children are written as variants, each carrying its
// own signature. A root with two entries becomes one structure whose array holds two variants,
// each with a structure whose array is empty.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named up front so that an item without children still writes a typed,
    // empty array.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children) {
        // Writing the variant comes back to this operator for the child, down to items without
        // children.
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // Children are appended below, so those of a reused item must go first.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // A child arrives as a variant holding the structure, still marshalled.
        const QVariant value = child.variant();
        DBusMenuLayoutItem decoded;
        if (value.canConvert<QDBusArgument>()) {
            // Reads the child with this same operator, so nesting of any depth is followed.
            value.value<QDBusArgument>() >> decoded;
        } else {
            // A variant that already holds a decoded item is copied; one of another type gives a
            // default item with id 0.
            decoded = value.value<DBusMenuLayoutItem>();
        }
        item.children.append(decoded);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    // The map's values go out as variants, giving a{sv}, so properties of different types can
    // share it.
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemPropertyNames& item)
{
    argument.beginStructure();
    // Only names are sent, as plain strings, since a removed property has no value left.
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemPropertyNames& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    // data is written as one variant, so what it holds can be of any type while the signature
    // stays (isvu).
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    // Each event of a group is read through here, so all four fields must be taken, even those the
    // exporter ignores, to keep the reading in step.
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

} // namespace larkspire
