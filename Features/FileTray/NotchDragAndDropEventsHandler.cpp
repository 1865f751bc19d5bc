/*
 * Translates tray contents, settings and file drags into show and hide messages for the notch. Two
 * things are driven separately: the tray's lasting item, synced whenever the tray's list changes,
 * and the drop zones, of which one call shows at most one. The handler keeps no record of what is
 * on screen, so it sends hides for whatever should be absent, shown or not. The AirDrop and
 * combined zones come from callbacks in `dropZones_`, which may be unset.
 */
#include "NotchDragAndDropEventsHandler.h"

#include "FileTrayViewModel.h"
#include "TrayActiveNotchContent.h"
#include "TrayNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

const QStringList& NotchDragAndDropEventsHandler::liveActivityIDs()
{
    static const QStringList ids {QStringLiteral("airdrop"), QStringLiteral("tray"), QStringLiteral("fileConverter"),
        QStringLiteral("dragAndDrop.combined")};
    return ids;
}

NotchDragAndDropEventsHandler::NotchDragAndDropEventsHandler(NotchViewModel& notch, FileTrayViewModel& tray,
    FileTrayPanelModel& panel, SettingsViewModel& settings, const UserDefaults& defaults,
    NotificationCenter& notifications, QObject* parent)
    : QObject(parent),
      notch_(notch),
      tray_(tray),
      panel_(panel),
      settings_(settings),
      defaults_(defaults),
      notifications_(notifications)
{
    // The tray calls back at once, so the first sync runs inside this constructor; the references
    // it uses are already bound. The tray keeps the callback, and the guard turns it into a no-op
    // once this handler is gone.
    tray_.setOnItemsChange([guard = QPointer(this)](const QList<FileTrayItem>& items) {
        if (guard) {
            guard->syncFileTrayLiveActivity(!items.isEmpty());
        }
    });
}

void NotchDragAndDropEventsHandler::syncFileTrayLiveActivity(std::optional<bool> hasItems)
{
    const MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    const bool shows = media.isDragAndDropLiveActivityEnabled.value() && media.isTrayLiveActivityEnabled.value()
        && hasItems.value_or(!tray_.isEmpty());
    if (shows) {
        // The home button is fixed in the content built here, so a later change of that setting
        // shows only after another sync.
        const bool showsHomeButton = settings_.homePage().isHomePageLiveActivityEnabled.value();
        notch_.send(NotchState::showLiveActivity(
            std::make_shared<TrayActiveNotchContent>(panel_, defaults_, notifications_, showsHomeButton)));
    } else {
        notch_.send(NotchState::hideLiveActivity(TrayActiveNotchContent::contentID()));
    }
}

void NotchDragAndDropEventsHandler::showDragAndDropLiveActivity()
{
    const MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    if (!media.isDragAndDropLiveActivityEnabled.value()) {
        return;
    }
    const DragAndDropActivityMode mode = media.dragAndDropActivityMode.value();
    const bool airDropOn = media.isAirDropLiveActivityEnabled.value();
    const bool trayOn = media.isTrayLiveActivityEnabled.value();
    const bool isCombined = mode == DragAndDropActivityMode::combined;
    NotchContentPointer zone;
    // Combined mode falls back to a single zone when one switch is off: AirDrop on and tray off
    // gives the AirDrop zone, the reverse gives the tray zone. AirDrop mode with its switch off
    // leaves `zone` null, and the loop below then hides all the identifiers.
    if ((mode == DragAndDropActivityMode::airDrop && airDropOn) || (isCombined && airDropOn && !trayOn)) {
        zone = dropZones_.airDrop ? dropZones_.airDrop() : nullptr;
    } else if (isCombined && airDropOn && trayOn) {
        zone = dropZones_.combined ? dropZones_.combined() : nullptr;
    } else if ((mode == DragAndDropActivityMode::tray || isCombined) && trayOn) {
        zone = std::make_shared<TrayNotchContent>(settings_, panel_, dropZones_.zoneState);
    }
    for (const QString& id : liveActivityIDs()) {
        // The chosen zone is spared, so a zone already showing is not hidden and shown again as
        // the drag goes on.
        if (zone == nullptr || id != zone->id()) {
            notch_.send(NotchState::hideLiveActivity(id));
        }
    }
    if (zone != nullptr) {
        notch_.send(NotchState::showLiveActivity(zone));
    }
}

void NotchDragAndDropEventsHandler::hideDragAndDropActivities()
{
    for (const QString& id : liveActivityIDs()) {
        notch_.send(NotchState::hideLiveActivity(id));
    }
}

void NotchDragAndDropEventsHandler::refreshDragAndDropPresentation()
{
    // Hiding comes first because showDragAndDropLiveActivity() returns without hiding anything
    // when the main switch is off.
    hideDragAndDropActivities();
    if (dropZones_.isDraggingFile && dropZones_.isDraggingFile()
        && settings_.mediaAndFiles().isDragAndDropLiveActivityEnabled.value()) {
        showDragAndDropLiveActivity();
    }
}

void NotchDragAndDropEventsHandler::hideAllDragAndDropActivities()
{
    hideDragAndDropActivities();
    notch_.send(NotchState::hideLiveActivity(TrayActiveNotchContent::contentID()));
    notch_.send(NotchState::hideLiveActivity(QStringLiteral("fileConverter.active")));
}

} // namespace larkspire
