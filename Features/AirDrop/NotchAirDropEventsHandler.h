#pragma once

// Keeps the notch in step with the AirDrop view model: a drag that starts
// shows the drop zones the mode offers (while the drag-and-drop switch is
// on), one that ends or drops hides them; a share shows as
// "airDrop.transferActive" while the drag-and-drop and AirDrop switches are
// on, updated in place as its status changes, and hides once it is cleared.
// Main thread only.

#include "AirDropTransferInfo.h"

#include <QObject>

#include <optional>

namespace larkspire {

class AirDropNotchViewModel;
class NotchDragAndDropEventsHandler;
class NotchViewModel;
class SettingsViewModel;
class UserDefaults;

class NotchAirDropEventsHandler : public QObject {
    Q_OBJECT
public:
    NotchAirDropEventsHandler(NotchViewModel& notch, AirDropNotchViewModel& airDrop,
        NotchDragAndDropEventsHandler& dropZones, SettingsViewModel& settings, const UserDefaults& defaults,
        QObject* parent = nullptr);

    void handleAirDropEvent(AirDropEvent event);
    void handleActiveTransfer(const std::optional<AirDropTransferInfo>& transfer);

private:
    NotchViewModel& notch_;
    AirDropNotchViewModel& airDrop_;
    NotchDragAndDropEventsHandler& dropZones_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
