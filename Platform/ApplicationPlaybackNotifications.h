#pragma once

// Tells when a player application announces that its playback changed, by
// the application's bundle identifier, so its own state can be read again.
// Main thread only.

#include <QString>

#include <functional>

namespace larkspire {

class ApplicationPlaybackNotifications {
public:
    using Handler = std::function<void(const QString& bundleIdentifier)>;

    virtual ~ApplicationPlaybackNotifications() = default;
    // Replaces any earlier handler; the handler runs on the main thread.
    virtual void start(Handler handler) = 0;
    virtual void stop() = 0;

protected:
    ApplicationPlaybackNotifications() = default;
    ApplicationPlaybackNotifications(const ApplicationPlaybackNotifications&) = default;
    ApplicationPlaybackNotifications& operator=(const ApplicationPlaybackNotifications&) = default;
};

} // namespace larkspire
