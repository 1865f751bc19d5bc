/*
 * Translates recording events and results into live activities of the notch. Start and stop events
 * show or hide the running recording, and callbacks placed on the result view model do the same
 * for the finished one. The live activity setting is read anew each time something is to be shown.
 */
#include "NotchScreenRecordingEventsHandler.h"

#include "ScreenRecordingContent.h"
#include "ScreenRecordingResultNotchContent.h"
#include "ScreenRecordingSettingsStore.h"
#include "ScreenRecordingViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchScreenRecordingEventsHandler::NotchScreenRecordingEventsHandler(NotchViewModel& notchViewModel,
    ScreenRecordingViewModel& recordingViewModel, ScreenRecordingResultViewModel& resultViewModel,
    ScreenRecordingSettingsStore& settings, SettingsViewModel& settingsViewModel,
    std::function<void()> recordingStopped)
    : notchViewModel_(notchViewModel),
      recordingViewModel_(recordingViewModel),
      resultViewModel_(resultViewModel),
      settings_(settings),
      settingsViewModel_(settingsViewModel),
      recordingStopped_(std::move(recordingStopped))
{
    // The callbacks hold `this` and sit on a view model this object does not own, so the
    // destructor has to take them off again.
    resultViewModel_.onResultReady = [this](const ScreenRecordingResultModel&) {
        if (settings_.isScreenRecordingLiveActivityEnabled.value()) {
            notchViewModel_.send(
                NotchState::showLiveActivity(std::make_shared<ScreenRecordingResultNotchContent>(resultViewModel_)));
        }
    };
    resultViewModel_.onResultDismissed = [this] {
        notchViewModel_.send(NotchState::hideLiveActivity(ScreenRecordingResultNotchContent::contentID()));
        // Whatever notice is on show goes too: it stands over the card's place.
        notchViewModel_.engine().hideTemporaryNotification();
    };
}

NotchScreenRecordingEventsHandler::~NotchScreenRecordingEventsHandler()
{
    // Without this, a result arriving later would call into a destroyed handler.
    resultViewModel_.onResultReady = nullptr;
    resultViewModel_.onResultDismissed = nullptr;
}

void NotchScreenRecordingEventsHandler::handleScreenRecordingEvent(ScreenRecordingEvent event)
{
    // With the setting off, either event just hides the activity, and recordingStopped_ is not
    // called.
    if (!settings_.isScreenRecordingLiveActivityEnabled.value()) {
        notchViewModel_.send(NotchState::hideLiveActivity(ScreenRecordingContent::contentID()));
        return;
    }
    switch (event) {
    case ScreenRecordingEvent::stopped:
        // The running activity is hidden before recordingStopped_ is called, so whatever that
        // shows does not meet it.
        notchViewModel_.send(NotchState::hideLiveActivity(ScreenRecordingContent::contentID()));
        if (recordingStopped_) {
            recordingStopped_();
        }
        return;
    case ScreenRecordingEvent::started:
        showRecording();
        return;
    }
}

// Brings the activity in line with the settings between events: off hides it, on shows it again if
// a recording runs. With the setting on and no recording, nothing is sent.
void NotchScreenRecordingEventsHandler::refreshShownRecording()
{
    if (!settings_.isScreenRecordingLiveActivityEnabled.value()) {
        notchViewModel_.send(NotchState::hideLiveActivity(ScreenRecordingContent::contentID()));
    } else if (recordingViewModel_.isRecording.value()) {
        showRecording();
    }
}

void NotchScreenRecordingEventsHandler::showRecording()
{
    // The default stroke setting is read here and handed over as a plain value, so a later change
    // reaches the activity only through new content, which refreshShownRecording() creates.
    notchViewModel_.send(NotchState::showLiveActivity(std::make_shared<ScreenRecordingContent>(
        recordingViewModel_, settings_, settingsViewModel_.application().isDefaultActivityStrokeEnabled.value())));
}

} // namespace larkspire
