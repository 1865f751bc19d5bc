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

// The same with a time limit: a call unanswered after `timeoutMilliseconds`
// gets an error reply (-1: the bus's default of 25 seconds).
inline void send(const QDBusConnection& bus, const QDBusMessage& call, int timeoutMilliseconds, QObject* context,
    std::function<void(const QDBusMessage& reply)> handler)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, handler = std::move(handler)] {
        watcher->deleteLater();
        handler(watcher->reply());
    });
}

inline void send(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
    std::function<void(const QDBusMessage& reply)> handler)
{
    send(bus, call, -1, context, std::move(handler));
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
