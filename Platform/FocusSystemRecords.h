#pragma once

// The Focus records another desktop keeps of its own: the folder of its Focus
// assertions and mode-configuration files, its Focus log (streamed, or its
// recent lines) and its Focus notifications with their payloads. A desktop
// without them answers absent and starts nothing.

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace larkspire {

class FocusSystemRecords : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The folder that holds the assertions and mode-configuration files; absent without one.
    virtual std::optional<QString> databaseFolder() const = 0;
    // Starts streaming the Focus log through logOutput(); false when there is no such log.
    virtual bool startLogStream() = 0;
    virtual void stopLogStream() = 0;
    // The Focus log's lines of the last `window` ("5m", "1h"); absent when there is no such log.
    virtual std::optional<QByteArrayList> recentLogLines(const QString& window) = 0;
    // Whether focusNotification() can ever be emitted.
    virtual bool deliversNotifications() const = 0;

Q_SIGNALS:
    void logOutput(const QByteArray& bytes);
    void logEnded();
    // Focus was switched on (`enabled`) or off; the payload as the system sent it.
    void focusNotification(bool enabled, const QVariant& userInfo, const QVariant& object);
};

} // namespace larkspire
