#pragma once

// The meetings feature as the shell drives it. Its call monitor may be absent
// (under tests); stopping then only clears the shown call.

#include <functional>

namespace larkspire {

class MeetingsMonitoring {
public:
    virtual ~MeetingsMonitoring() = default;
    virtual void startMonitoring() = 0;
    // Stops the call monitor when there is one.
    virtual void stopMonitor() = 0;
    // Hands the feature an empty device state (no recorders, no microphones,
    // camera off), which clears any shown call.
    virtual void clearDeviceState() = 0;
    // Hands the monitor's last device state in again so the shown call is
    // judged anew; nothing without a monitor.
    virtual void rejudgeLastDeviceState() = 0;
    // Whether calls in other applications count; asked when a call is judged.
    virtual void setIncludesOtherApps(std::function<bool()> provider) = 0;
    // Whether the program's own camera page uses the camera.
    virtual void setIsOwnCameraOn(std::function<bool()> provider) = 0;

protected:
    MeetingsMonitoring() = default;
    MeetingsMonitoring(const MeetingsMonitoring&) = default;
    MeetingsMonitoring& operator=(const MeetingsMonitoring&) = default;
};

} // namespace larkspire
