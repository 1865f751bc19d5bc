#pragma once

// The capture of the desktop's notification banners as the shell drives it.

namespace larkspire {

class SystemNotificationsMonitoring {
public:
    virtual ~SystemNotificationsMonitoring() = default;
    virtual void setMonitoringRequested(bool requested) = 0;
    // Starts capturing when it is requested and can run.
    virtual void startMonitoringIfPossible() = 0;
    virtual void detachMonitoring() = 0;

protected:
    SystemNotificationsMonitoring() = default;
    SystemNotificationsMonitoring(const SystemNotificationsMonitoring&) = default;
    SystemNotificationsMonitoring& operator=(const SystemNotificationsMonitoring&) = default;
};

} // namespace larkspire
