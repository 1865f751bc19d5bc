#pragma once

// Sends a D-Bus call without blocking and hands its reply (or error) to
// `handler` on the thread of `context`; nothing is handed over once `context`
// is gone.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>

#include <functional>

namespace larkspire::DBusAsyncCall {

inline void send(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage& reply)> handler)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, handler = std::move(handler)] {
        watcher->deleteLater();
        handler(watcher->reply());
    });
}

// The value of a Properties.Get reply; invalid for an error.
inline QVariant propertyValue(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return {};
    }
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace larkspire::DBusAsyncCall
