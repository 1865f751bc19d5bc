/*
 * Translates download events and switch changes into show and hide requests for the notch. Both
 * entry points read the switch's current value, and both hide by content ID, so no pointer to the
 * shown content has to be kept.
 */
#include "NotchDownloadEventsHandler.h"

#include "DownloadNotchContent.h"
#include "DownloadViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchDownloadEventsHandler::NotchDownloadEventsHandler(NotchViewModel& notchViewModel,
    DownloadViewModel& downloadViewModel, SettingsViewModel& settingsViewModel, UserDefaults& defaults)
    : notchViewModel_(notchViewModel),
      downloadViewModel_(downloadViewModel),
      settingsViewModel_(settingsViewModel),
      defaults_(defaults)
{
}

void NotchDownloadEventsHandler::handleDownload(DownloadEvent event)
{
    switch (event) {
    case DownloadEvent::started:
        // A download that starts while the switch is off is skipped here; `followSwitch` shows it
        // if the switch is turned on while the list is still non-empty.
        if (settingsViewModel_.mediaAndFiles().isDownloadsLiveActivityEnabled.value()) {
            show();
        }
        return;
    case DownloadEvent::stopped:
        notchViewModel_.send(NotchState::hideLiveActivity(DownloadNotchContent::contentID()));
        return;
    }
}

void NotchDownloadEventsHandler::followSwitch()
{
    if (!settingsViewModel_.mediaAndFiles().isDownloadsLiveActivityEnabled.value()) {
        notchViewModel_.send(NotchState::hideLiveActivity(DownloadNotchContent::contentID()));
    } else if (!downloadViewModel_.activeDownloads.value().isEmpty()) {
        show();
    }
}

void NotchDownloadEventsHandler::show()
{
    // Each request carries new content, which draws on the live view model rather than a copy of
    // the list.
    notchViewModel_.send(NotchState::showLiveActivity(
        std::make_shared<DownloadNotchContent>(downloadViewModel_, settingsViewModel_, defaults_)));
}

} // namespace larkspire
