#pragma once

// A python3-dbusmock service on a test's private bus, stopped with the test:
//
//   PrivateSessionBus bus;
//   DBusMock logind(bus.address(), DBusMock::Template {"logind"});
//   ASSERT_TRUE(logind.isRunning());
//   logind.call("/org/freedesktop/login1", DBusMock::mockInterface, "AddSession", {...});
//
// restart() ends the mock and starts it afresh from its template or object:
// what was added to it since is gone, as with a service that restarts.

#include "Support/RestartableService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

namespace larkspire::testing {

class DBusMock final : public RestartableService {
public:
    static constexpr const char* mockInterface = "org.freedesktop.DBus.Mock";

    // One of dbusmock's templates, which names its own service.
    struct Template {
        QString name;
        QString busName;
    };
    // An empty object of the given name, path and interface, filled by AddMethod calls.
    struct Object {
        QString busName;
        QString path;
        QString interface;
    };

    DBusMock(const QString& busAddress, const Template& mockTemplate);
    DBusMock(const QString& busAddress, const Object& object);
    ~DBusMock() override;
    DBusMock(const DBusMock&) = delete;
    DBusMock& operator=(const DBusMock&) = delete;

    // True once the mock owns its name on the bus.
    bool isRunning() const { return isRunning_; }
    // A blocking call to the mock; the reply, or an error message.
    QDBusMessage call(
        const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {}) const;
    // The arguments of every call of `method` on the object at `path` so far, in turn.
    QList<QVariantList> methodCalls(const QString& path, const QString& method) const;
    // Ends the mock, which leaves the bus.
    void stop() override;
    // Starts it again as it was made; true once it owns its name.
    bool start() override;

private:
    QDBusConnection connection_;
    QString busAddress_;
    QString busName_;
    QStringList arguments_;
    QProcess process_;
    bool isRunning_ = false;
};

} // namespace larkspire::testing
