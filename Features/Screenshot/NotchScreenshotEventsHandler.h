#pragma once

// Puts screenshots into the notch: each one that becomes ready flies in and
// shows as "screenshot.active", for the chosen seconds with auto-hide, else
// until dismissed; with the screenshot activity off it is saved at once and
// nothing shows. Whenever "screenshot.active" leaves the notch the screenshot
// is saved. Saved screenshots (and screenshot files copied to the clipboard)
// join the file tray as references. While the detection runs, the screenshot
// tool's own thumbnail follows the switches: off while screenshots are shown
// and the thumbnail switch asks for it. Main thread only.

#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QObject>

#include <optional>

namespace larkspire {

class FileTrayViewModel;
class NotchViewModel;
class ScreenRecordingSettingsStore;
class ScreenshotFlyAnimation;
class ScreenshotSystemOverride;
class ScreenshotViewModel;
class SettingsViewModel;

class NotchScreenshotEventsHandler final : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        NotchViewModel& notchViewModel;
        SettingsViewModel& settingsViewModel;
        ScreenRecordingSettingsStore& captureSettings;
        FileTrayViewModel* fileTrayViewModel;
        ScreenshotViewModel& screenshotViewModel;
        ScreenshotSystemOverride& systemOverride;
        ScreenshotFlyAnimation& flyAnimation;
        Scheduler& scheduler;
    };

    explicit NotchScreenshotEventsHandler(Collaborators collaborators);
    ~NotchScreenshotEventsHandler() override;

    // Looks for the new movie now and again 1.2 s later.
    void handleScreenRecordingStopped();

private:
    void setupScreenshotCallbacks();
    void setupThumbnailFollowing();
    void setupDiskSaveObserver();
    void followThumbnailSwitches();
    void handleReady();
    void show();
    void addScreenshotToShelf(const QString& path);

    Collaborators c_;
    SubscriptionBag subscriptions_;
    std::optional<bool> isOnShow_;
};

} // namespace larkspire
