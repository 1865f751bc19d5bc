#pragma once

// Puts screen recordings into the notch: `started` shows "screen.recording",
// `stopped` hides it and asks the screenshot side to look for the new movie;
// with the recording activity switched off every event only hides. The saved
// movie's card follows its view model: shown when a result is ready (switch
// on), hidden when it is dismissed. Main thread only.

#include "ScreenRecordingEvent.h"
#include "ScreenRecordingResultViewModel.h"

#include <functional>

namespace larkspire {

class NotchViewModel;
class ScreenRecordingSettingsStore;
class ScreenRecordingViewModel;
class SettingsViewModel;

class NotchScreenRecordingEventsHandler {
public:
    NotchScreenRecordingEventsHandler(NotchViewModel& notchViewModel, ScreenRecordingViewModel& recordingViewModel,
        ScreenRecordingResultViewModel& resultViewModel, ScreenRecordingSettingsStore& settings,
        SettingsViewModel& settingsViewModel, std::function<void()> recordingStopped);
    ~NotchScreenRecordingEventsHandler();
    NotchScreenRecordingEventsHandler(const NotchScreenRecordingEventsHandler&) = delete;
    NotchScreenRecordingEventsHandler& operator=(const NotchScreenRecordingEventsHandler&) = delete;

    void handleScreenRecordingEvent(ScreenRecordingEvent event);
    // A new style or outline shows at once on a running recording; switched off, the activity goes.
    void refreshShownRecording();

private:
    void showRecording();

    NotchViewModel& notchViewModel_;
    ScreenRecordingViewModel& recordingViewModel_;
    ScreenRecordingResultViewModel& resultViewModel_;
    ScreenRecordingSettingsStore& settings_;
    SettingsViewModel& settingsViewModel_;
    std::function<void()> recordingStopped_;
};

} // namespace larkspire
