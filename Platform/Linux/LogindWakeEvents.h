#pragma once

// Wake from sleep as logind announces it: the manager's PrepareForSleep
// signal with false, taken only from the owner of "org.freedesktop.login1"
// (any other peer on the bus may send a signal of that name).

#include "Platform/SystemWakeEvents.h"

#include <QDBusConnection>
#include <QObject>

namespace larkspire {

class LogindWakeEvents final : public QObject, public SystemWakeEvents {
    Q_OBJECT
public:
    explicit LogindWakeEvents(QDBusConnection systemBus, QObject* parent = nullptr);
    ~LogindWakeEvents() override;

    void start(std::function<void()> woke) override;
    void stop() override;

private Q_SLOTS:
    void handlePrepareForSleep(bool isGoingToSleep);

private:
    QDBusConnection bus_;
    std::function<void()> woke_;
    bool isConnected_ = false;
};

} // namespace larkspire
