#pragma once

// Opens or activates applications by desktop-file id on a Linux desktop:
// a running one is brought forward through the window manager; otherwise the
// application is started through D-Bus activation when its entry asks for it,
// or as its Exec program with an argument list (never through a shell).

#include "Platform/ApplicationActivator.h"
#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/Linux/XdgApplicationLocator.h"

#include <functional>

namespace larkspire {

class DesktopApplicationActivator final : public ApplicationActivator {
public:
    // Starts a detached program with arguments; true when it started.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    DesktopApplicationActivator();
    DesktopApplicationActivator(XdgApplicationLocator locator, ProgramStarter starter);

    bool openOrActivate(const QString& desktopFileId) override;

    // The D-Bus object path of an application id ("org.example.App" → "/org/example/App").
    static QString dbusObjectPath(const QString& id);

private:
    bool activateOverDBus(const QString& id) const;

    XdgApplicationLocator locator_;
    ProgramStarter starter_;
    X11WindowActivator windows_;
};

} // namespace larkspire
