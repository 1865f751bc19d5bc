#pragma once

// The second start's side of the single instance: asks the instance that holds
// the lock, over the session bus, to show itself (org.freedesktop.Application
// .Activate on the name the running instance owns).

#include <QDBusConnection>
#include <QString>

namespace larkspire {

class RunningInstanceActivator {
public:
    struct Result {
        bool isAnswered = false;
        // Why nobody answered, for the one message the second start prints.
        QString failure;
    };

    explicit RunningInstanceActivator(QDBusConnection connection);

    // Waits up to `nameWaitMilliseconds` for an instance that is still starting
    // to take its name, then calls Activate and waits for its answer.
    Result activate(int nameWaitMilliseconds = 3000, int replyTimeoutMilliseconds = 5000) const;

private:
    bool waitForName(int milliseconds) const;

    QDBusConnection connection_;
};

} // namespace larkspire
