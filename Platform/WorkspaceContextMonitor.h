#pragma once

// Reports when the active workspace changes, another window becomes active or
// the active window's state changes (it goes fullscreen or leaves it), the
// moments at which the notch window is framed and raised again.

#include <QObject>

namespace larkspire {

class WorkspaceContextMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void activeSpaceChanged();
    void activeApplicationChanged();
    void activeWindowStateChanged();
};

} // namespace larkspire
