/*
 * Turns drag events and transfer changes into drop-zone calls and notch messages. The switches are
 * read afresh on each call, so one flipped in between takes effect only with the next event or
 * transfer.
 */
#include "NotchAirDropEventsHandler.h"

#include "AirDropNotchContents.h"
#include "AirDropNotchViewModel.h"

#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/FileTray/NotchDragAndDropEventsHandler.h"

namespace larkspire {

NotchAirDropEventsHandler::NotchAirDropEventsHandler(NotchViewModel& notch, AirDropNotchViewModel& airDrop,
    NotchDragAndDropEventsHandler& dropZones, SettingsViewModel& settings, const UserDefaults& defaults,
    QObject* parent)
    : QObject(parent), notch_(notch), airDrop_(airDrop), dropZones_(dropZones), settings_(settings), defaults_(defaults)
{
}

void NotchAirDropEventsHandler::handleAirDropEvent(AirDropEvent event)
{
    // Hiding does not depend on the switch, so zones shown before it was turned off still go away
    // with the next event that is not a start.
    if (event != AirDropEvent::dragStarted) {
        dropZones_.hideDragAndDropActivities();
    } else if (settings_.mediaAndFiles().isDragAndDropLiveActivityEnabled.value()) {
        dropZones_.showDragAndDropLiveActivity();
    }
}

void NotchAirDropEventsHandler::handleActiveTransfer(const std::optional<AirDropTransferInfo>& transfer)
{
    const MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    // No transfer and a switch turned off take the same path: a hide is sent under the content's
    // ID, without asking whether it was shown.
    if (transfer && media.isDragAndDropLiveActivityEnabled.value() && media.isAirDropLiveActivityEnabled.value()) {
        notch_.send(NotchState::showLiveActivity(std::make_shared<AirDropActiveNotchContent>(airDrop_, defaults_)));
    } else {
        notch_.send(NotchState::hideLiveActivity(AirDropActiveNotchContent::contentID()));
    }
}

} // namespace larkspire
