#pragma once

// The desktop's own screenshot tool's settings: whether it shows its floating
// thumbnail after a capture, the folder it saves into, and the restart of the
// process that applies a changed folder. An absent value is an unset key.
//
// Implementations: InactiveScreenCaptureSystemSettings (Linux: no desktop
// keeps such settings where another program may change them; nothing is
// available and nothing changes).

#include <QString>

#include <optional>

namespace larkspire {

class ScreenCaptureSystemSettings {
public:
    virtual ~ScreenCaptureSystemSettings() = default;

    virtual bool isAvailable() const = 0;
    virtual std::optional<bool> floatingThumbnailEnabled() const = 0;
    virtual void setFloatingThumbnailEnabled(std::optional<bool> enabled) = 0;
    virtual std::optional<QString> screenshotLocation() const = 0;
    virtual void setScreenshotLocation(const std::optional<QString>& path) = 0;
    // Restarts the process that reads the folder; with `wait`, returns once it has exited.
    virtual void restartSystemInterface(bool wait) = 0;

protected:
    ScreenCaptureSystemSettings() = default;
    ScreenCaptureSystemSettings(const ScreenCaptureSystemSettings&) = default;
    ScreenCaptureSystemSettings& operator=(const ScreenCaptureSystemSettings&) = default;
};

} // namespace larkspire
