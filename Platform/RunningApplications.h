#pragma once

// The applications that show windows now, as the window system names them.
//
// Implementations: X11RunningApplications (the window manager's client list,
// _NET_CLIENT_LIST, by WM_CLASS) and InactiveRunningApplications (none).

#include <QList>
#include <QString>

namespace larkspire {

struct RunningApplication {
    // The application's own name for itself (the WM_CLASS class, "Firefox").
    QString name;
    // Its instance name, most often its desktop-file id ("firefox", "org.gnome.Nautilus").
    QString instance;

    bool operator==(const RunningApplication&) const = default;
};

class RunningApplications {
public:
    virtual ~RunningApplications() = default;
    // In the window manager's order; each application once.
    virtual QList<RunningApplication> list() const = 0;

protected:
    RunningApplications() = default;
    RunningApplications(const RunningApplications&) = default;
    RunningApplications& operator=(const RunningApplications&) = default;
};

} // namespace larkspire
