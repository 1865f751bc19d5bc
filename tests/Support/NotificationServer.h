#pragma once

// dunst, the desktop's notification server, on a test's own bus, drawing on
// the test session's display; it owns org.freedesktop.Notifications while it
// runs. notifySend() sends it a banner as any program does.
//
//   PrivateSessionBus bus {PrivateSessionBus::Activation::none};
//   NotificationServer server(bus.address());
//   ASSERT_TRUE(server.start());
//   server.notifySend({"Build done", "42 tests"});

#include "Support/RestartableService.h"

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace larkspire::testing {

class NotificationServer final : public RestartableService {
public:
    static constexpr const char* busName = "org.freedesktop.Notifications";

    explicit NotificationServer(QString busAddress);
    ~NotificationServer() override;
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

    // True once it owns its name.
    bool start() override;
    // Ends it and waits until its name has left the bus.
    void stop() override;
    qint64 processId() const { return process_.processId(); }
    // notify-send with `arguments`; true when it was delivered.
    bool notifySend(const QStringList& arguments) const;
    // The environment of a program of this session.
    QProcessEnvironment sessionEnvironment() const;

private:
    bool isNameOwned() const;

    QString busAddress_;
    QDBusConnection connection_;
    QProcess process_;
};

} // namespace larkspire::testing
