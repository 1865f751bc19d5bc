#pragma once

// Puts the downloads into the notch: `started` shows "download.active" while
// the downloads switch is on, `stopped` hides it whatever the switch says.
// Keeps no state between events. Main thread only.

#include "DownloadEvent.h"

namespace larkspire {

class DownloadViewModel;
class NotchViewModel;
class SettingsViewModel;
class UserDefaults;

class NotchDownloadEventsHandler {
public:
    NotchDownloadEventsHandler(NotchViewModel& notchViewModel, DownloadViewModel& downloadViewModel,
        SettingsViewModel& settingsViewModel, UserDefaults& defaults);

    void handleDownload(DownloadEvent event);
    // Shows the activity when the switch is on and downloads are growing
    // (the switch turned on); hides it when the switch is off.
    void followSwitch();

private:
    void show();

    NotchViewModel& notchViewModel_;
    DownloadViewModel& downloadViewModel_;
    SettingsViewModel& settingsViewModel_;
    UserDefaults& defaults_;
};

} // namespace larkspire
