#pragma once

// The notch's drop targets as far as the tray takes drops: files released
// over the tray's zone are added to the tray as references; the AirDrop zone
// takes nothing. Registered while no feature offers fuller drop targets, so
// the tray zone works on its own. Main thread only.

#include "Core/FeatureServices/NotchDropTargeting.h"

namespace larkspire {

class FileTrayViewModel;
class NotchDragAndDropEventsHandler;

class FileTrayDropTargets final : public NotchDropTargeting {
public:
    explicit FileTrayDropTargets(FileTrayViewModel& tray);

    // Shows the tray's zone when a drag begins and hides the zones when it
    // ends; none before the handler exists.
    void setHandler(NotchDragAndDropEventsHandler* handler) { handler_ = handler; }

    bool isTargeted() const override { return isTargeted_; }
    void beginTargeting() override;
    void endTargeting() override;
    // The tray's zone does not light up without the AirDrop feature's view model.
    void setTargeted(bool) override { }
    void setTargetedDropTarget(const QString&) override { }
    // True when every file is in the tray afterwards.
    bool handleTrayDrop(const QList<QUrl>& files) override;
    bool handlePasteboardDrop(const QList<QUrl>&) override { return false; }

private:
    FileTrayViewModel& tray_;
    NotchDragAndDropEventsHandler* handler_ = nullptr;
    bool isTargeted_ = false;
};

} // namespace larkspire
