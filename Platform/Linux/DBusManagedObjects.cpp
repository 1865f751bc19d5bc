/*
 * Unpacks an object manager's reply into plain maps, one nesting level per function:
 * readDBusManagedObjects() walks the objects and has readDBusInterfaces() take each object's inner
 * map. Signatures are compared first, because the extraction calls expect exactly these types.
 */
#include "Platform/Linux/DBusManagedObjects.h"

#include "Foundation/PerceivedCharacters.h"

#include <QDBusObjectPath>

namespace larkspire {

DBusInterfaces readDBusInterfaces(const QDBusArgument& argument)
{
    DBusInterfaces interfaces;
    if (argument.currentSignature() != u"a{sa{sv}}") {
        return interfaces;
    }
    argument.beginMap();
    while (!argument.atEnd()) {
        QString name;
        QVariantMap properties;
        argument.beginMapEntry();
        argument >> name >> properties;
        argument.endMapEntry();
        interfaces.insert(name, properties);
    }
    argument.endMap();
    return interfaces;
}

std::optional<DBusManagedObjects> readDBusManagedObjects(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    // A service without objects still answers with this signature and gives an empty map, which is
    // not the same as none.
    if (argument.currentSignature() != u"a{oa{sa{sv}}}") {
        return std::nullopt;
    }
    DBusManagedObjects objects;
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        argument.beginMapEntry();
        argument >> path;
        // The argument is a read cursor even though const: this consumes the entry's value and
        // leaves the cursor at its end.
        const DBusInterfaces interfaces = readDBusInterfaces(argument);
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

QString boundedDBusText(const QVariantMap& properties, const QString& name, int maximumCharacters)
{
    const QVariant value = properties.value(name);
    // Nothing is converted: a number gives empty text, although toString() could render it.
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    return PerceivedCharacters::prefix(value.toString(), maximumCharacters);
}

} // namespace larkspire
