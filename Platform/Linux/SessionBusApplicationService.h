#pragma once

// The running instance's presence on the session bus: it owns the well-known
// name `busName` and answers org.freedesktop.Application.Activate on
// `objectPath`, which a second start of the program calls to have the running
// instance show itself. Only callers of our own user are served.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace larkspire {

class SessionBusApplicationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static constexpr const char* busName = "com.tamberlowen.Larkspire";
    static constexpr const char* objectPath = "/com/tamberlowen/Larkspire";
    static constexpr const char* interfaceName = "org.freedesktop.Application";

    SessionBusApplicationService(QDBusConnection connection, std::function<void()> onActivate);
    ~SessionBusApplicationService() override;

    enum class Registration {
        registered,
        // Another instance owns the name: it is the one that runs.
        nameTaken,
        // No session bus, or the object could not be exported (logged).
        unavailable,
    };

    // Exports the object and takes the name, waiting up to `waitMilliseconds`
    // for an instance that is ending to let the name go.
    Registration registerOnBus(int waitMilliseconds = 0);

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

private:
    bool isCallerOurUser();

    QDBusConnection connection_;
    std::function<void()> onActivate_;
    bool isRegistered_ = false;
};

} // namespace larkspire
