#pragma once

// Workspace changes on X11: property changes of _NET_CURRENT_DESKTOP and
// _NET_ACTIVE_WINDOW on the root window, watched on a connection of its own.

#include "Platform/WorkspaceContextMonitor.h"

#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace larkspire {

class X11WorkspaceContextMonitor final : public WorkspaceContextMonitor {
    Q_OBJECT
public:
    explicit X11WorkspaceContextMonitor(QObject* parent = nullptr);
    ~X11WorkspaceContextMonitor() override;

    void start() override;
    void stop() override;

private:
    void drainEvents();

    _XDisplay* display_ = nullptr;
    unsigned long currentDesktopAtom_ = 0;
    unsigned long activeWindowAtom_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace larkspire
