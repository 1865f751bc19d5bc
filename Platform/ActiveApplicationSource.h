#pragma once

// The application whose window is active (on X11: _NET_ACTIVE_WINDOW with its
// _NET_WM_PID, WM_CLASS and application id), asked often and cheaply.

#include <QString>

#include <optional>

namespace larkspire {

struct ActiveApplication {
    std::optional<qint64> processId;
    // The desktop-file id where the window names one, else its WM_CLASS instance.
    std::optional<QString> applicationId;
    // The WM_CLASS class, the application's own name for itself.
    std::optional<QString> name;
    // The active window; 0 when none is known.
    quint32 window = 0;

    bool operator==(const ActiveApplication&) const = default;
};

class ActiveApplicationSource {
public:
    virtual ~ActiveApplicationSource() = default;
    // None when no window is active or the desktop does not say which.
    virtual std::optional<ActiveApplication> activeApplication() = 0;
    // Told by whoever heard the active window change on a connection of its own (the workspace monitor): the
    // next answer is read anew, not one kept from before the change.
    virtual void activeWindowChanged() { }
    // Asks the window manager to make `window` active; false when it cannot be asked.
    virtual bool activate(quint32 window) = 0;

protected:
    ActiveApplicationSource() = default;
    ActiveApplicationSource(const ActiveApplicationSource&) = default;
    ActiveApplicationSource& operator=(const ActiveApplicationSource&) = default;
};

} // namespace larkspire
