#pragma once

// Keeps the tray's notch items in step with the tray and the settings:
// "tray.active" shows while the drag-and-drop switch and the tray switch are
// on and the tray holds files (with a home button while the home pages are
// on, read at that moment), and hides otherwise. Every decision reads the
// settings afresh. The drop-zone identifiers are hidden together when a drag
// ends or drops are switched off. Main thread only.

#include "Core/Notch/NotchContentProtocol.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace larkspire {

class FileTrayPanelModel;
class FileTrayViewModel;
class NotchViewModel;
class NotificationCenter;
class SettingsViewModel;
class UserDefaults;

class NotchDragAndDropEventsHandler : public QObject {
    Q_OBJECT
public:
    // The drop zones' items, hidden together: "airdrop", "tray", "fileConverter", "dragAndDrop.combined".
    static const QStringList& liveActivityIDs();

    // Follows the tray's items from now on (their current list first).
    NotchDragAndDropEventsHandler(NotchViewModel& notch, FileTrayViewModel& tray, FileTrayPanelModel& panel,
        SettingsViewModel& settings, const UserDefaults& defaults, NotificationCenter& notifications,
        QObject* parent = nullptr);

    // What the AirDrop feature adds: the object whose `targetedDropTarget`
    // lights the zone under the pointer, the AirDrop and combined zones, and
    // whether a file is being dragged (the tray's own drop targets say so without it).
    struct DropZoneContents {
        QPointer<QObject> zoneState;
        std::function<NotchContentPointer()> airDrop;
        std::function<NotchContentPointer()> combined;
        std::function<bool()> isDraggingFile;
    };
    void setDropZoneContents(DropZoneContents contents) { dropZones_ = std::move(contents); }

    // Shows or hides "tray.active"; without an answer the tray is asked now.
    void syncFileTrayLiveActivity(std::optional<bool> hasItems);
    // A file drag began: shows the zones the mode and the AirDrop and tray
    // switches offer ("airdrop", "dragAndDrop.combined" or "tray") and hides
    // the others; nothing while drops are off. Without the AirDrop feature's
    // contents only the tray's zone shows.
    void showDragAndDropLiveActivity();
    void hideDragAndDropActivities();
    // After a change of the switches or the mode: the zones go, and those the
    // settings now offer come back while a file is still being dragged.
    void refreshDragAndDropPresentation();
    // The drop zones, then "tray.active" and "fileConverter.active"; for the drag-and-drop switch turned off.
    void hideAllDragAndDropActivities();

private:
    NotchViewModel& notch_;
    FileTrayViewModel& tray_;
    FileTrayPanelModel& panel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
    NotificationCenter& notifications_;
    DropZoneContents dropZones_;
};

} // namespace larkspire
