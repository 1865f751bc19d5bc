#pragma once

// Opens or activates applications by desktop-file id on a Linux desktop:
// a running one is brought forward through the window manager; otherwise the
// application is started through D-Bus activation when its entry asks for it
// and its id names a service the bus has or can start, and otherwise, or when
// activation fails, as its Exec program with an argument list (never through a shell).

#include "Platform/ApplicationActivator.h"
#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/Linux/XdgApplicationLocator.h"

#include <QDBusConnection>

#include <functional>
#include <optional>

namespace larkspire {

class DesktopApplicationActivator final : public ApplicationActivator {
public:
    // Starts a detached program with arguments; true when it started.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    DesktopApplicationActivator();
    DesktopApplicationActivator(XdgApplicationLocator locator, ProgramStarter starter, QDBusConnection bus);

    bool openOrActivate(const QString& desktopFileId) override;

    // The D-Bus object path of an application id ("org.example.App" → "/org/example/App").
    static QString dbusObjectPath(const QString& id);

private:
    static bool start(const ProgramStarter& starter, const QString& id, const std::optional<QStringList>& arguments);
    // True when the activation was sent; a failed one starts `fallback` once it is answered.
    bool activateOverDBus(const QString& id, const std::optional<QStringList>& fallback) const;

    XdgApplicationLocator locator_;
    ProgramStarter starter_;
    QDBusConnection bus_;
    X11WindowActivator windows_;
};

} // namespace larkspire
