#pragma once

// Registers the notch window as a drop target again when our login session
// becomes active or is unlocked (logind's own signals only, as the lock
// watcher hears them): at once, and again 0.3 s and 0.8 s later, since the
// window manager may still be settling the window. Main thread only.

#include "Foundation/Scheduler.h"
#include "Platform/Linux/LogindSessionLockWatcher.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <vector>

namespace larkspire {

class NotchDropReregistration : public QObject {
    Q_OBJECT
public:
    using Register = std::function<void(QWindow&)>;

    NotchDropReregistration(
        QWindow& window, Scheduler& scheduler, QDBusConnection systemBus, Register mark, QObject* parent = nullptr);

    void start();
    void stop();

private:
    void reregister();

    QPointer<QWindow> window_;
    Scheduler& scheduler_;
    LogindSessionLockWatcher logind_;
    Register register_;
    std::vector<DelayedTask> later_;
};

} // namespace larkspire
