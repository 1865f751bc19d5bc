/*
 * Passes the start and end of a drag to the events handler and puts dropped files into the tray
 * view model.
 */
#include "FileTrayDropTargets.h"

#include "FileTrayViewModel.h"
#include "NotchDragAndDropEventsHandler.h"

namespace larkspire {

FileTrayDropTargets::FileTrayDropTargets(FileTrayViewModel& tray) : tray_(tray)
{
}

void FileTrayDropTargets::beginTargeting()
{
    // Set before the handler is called, which can read it back through isTargeted().
    isTargeted_ = true;
    if (handler_ != nullptr) {
        handler_->showDragAndDropLiveActivity();
    }
}

void FileTrayDropTargets::endTargeting()
{
    isTargeted_ = false;
    if (handler_ != nullptr) {
        handler_->hideDragAndDropActivities();
    }
}

bool FileTrayDropTargets::handleTrayDrop(const QList<QUrl>& files)
{
    tray_.add(files);
    endTargeting();
    return tray_.containsAll(files);
}

} // namespace larkspire
