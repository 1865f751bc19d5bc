/*
 * Receives drops on the notch: tray drops go straight into the file tray, AirDrop drops are copied
 * on a background queue and then shared. The outcome of the copying returns to the main thread
 * before it touches the view model or starts a share. Each share is a session kept in
 * activeShares_ under its id until its onFinish takes it out. A drag ends for the view model
 * either as ended or as dropped, and the suppress flag keeps one drop from being reported as both.
 */
#include "NotchAirDropController.h"

#include "AirDropNotchViewModel.h"

#include "Features/FileTray/FileTrayViewModel.h"
#include "Foundation/MainThread.h"
#include "Foundation/Scheduler.h"

#include <variant>

namespace larkspire {

NotchAirDropController::NotchAirDropController(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      viewModel_(dependencies.airDropViewModel),
      tray_(dependencies.fileTrayViewModel),
      sharing_(dependencies.sharing),
      scheduler_(dependencies.scheduler),
      showFailure_(std::move(dependencies.showFailure)),
      staging_(std::move(dependencies.staging))
{
    // Runs before this controller can stage a drop, so the sweep never meets one of its own
    // batches.
    staging_.removeAbandonedBatches();
}

NotchAirDropController::~NotchAirDropController()
{
    // The stop comes first so that a running copy ends early. The wait is needed because queued
    // work captures this.
    stagingStop_.request_stop();
    stagingQueue_.waitUntilIdle();
}

void NotchAirDropController::setIsTargeted(bool isTargeted)
{
    if (isTargeted == isTargeted_) {
        return;
    }
    isTargeted_ = isTargeted;
    // Used up by the reset after a successful drop: the targeted state falls without a dragEnded,
    // since the dropped event follows.
    if (suppressTargetResetEvent_ && !isTargeted) {
        suppressTargetResetEvent_ = false;
        return;
    }
    viewModel_.setDraggingFile(isTargeted);
}

void NotchAirDropController::endTargeting()
{
    suppressTargetResetEvent_ = false;
    setIsTargeted(false);
    // setIsTargeted returns early when the state is already false, so the view model is told
    // directly as well. It ignores the call if it has already heard.
    viewModel_.setDraggingFile(false);
}

void NotchAirDropController::setTargetedDropTarget(const QString& zone)
{
    viewModel_.setTargetedDropTarget(fromRawValue<DragAndDropTarget>(zone));
}

void NotchAirDropController::resetAfterSuccessfulDrop()
{
    // Set only while targeted. Otherwise setIsTargeted would return early without using the flag
    // up, and it would swallow the end of the next drag.
    suppressTargetResetEvent_ = isTargeted_;
    setIsTargeted(false);
    viewModel_.handleSuccessfulDrop();
}

bool NotchAirDropController::handleTrayDrop(const QList<QUrl>& files)
{
    if (files.isEmpty()) {
        return false;
    }
    tray_.add(files);
    // The drag is reset as a successful drop whatever the tray holds; its answer decides only the
    // return value.
    resetAfterSuccessfulDrop();
    return tray_.containsAll(files);
}

bool NotchAirDropController::handlePasteboardDrop(const QList<QUrl>& files)
{
    if (files.isEmpty()) {
        return false;
    }
    // The staging object and the stop token are captured by value, so the copying reads no members
    // of the controller from the background thread.
    stagingQueue_.async([this, files, staging = staging_, stop = stagingStop_.get_token()] {
        std::variant<ResolvedAirDropBatch, QString> result;
        try {
            result = staging.make(files, stop);
        } catch (const FileTreeCopyError& failure) {
            result = failure.description();
        }
        if (const auto* batch = std::get_if<ResolvedAirDropBatch>(&result); batch && stop.stop_requested()) {
            // Finished as the controller goes: no share will take it.
            AirDropStaging::removeBatch(*batch);
            return;
        }
        // Success is reported only once the copies exist. A failed copy ends the drag as an
        // ordinary one and then shows its message.
        postToMainThread(this, [this, result] {
            if (const auto* batch = std::get_if<ResolvedAirDropBatch>(&result)) {
                resetAfterSuccessfulDrop();
                beginShare(*batch);
            } else {
                setIsTargeted(false);
                showFailure_(std::get<QString>(result));
            }
        });
    });
    // True means only that the files were taken for staging; a later failure is shown through
    // showFailure_.
    return true;
}

void NotchAirDropController::beginShare(const ResolvedAirDropBatch& batch)
{
    const QUuid identifier = QUuid::createUuid();
    // The transfer is published before the session begins, because the view model ignores results
    // for an id it is not showing.
    viewModel_.beginTransfer(identifier, batch.urls);
    // The view model hears of a result on a later turn, after the service's own call.
    const auto onMain = [this](std::function<void()> work) { postToMainThread(this, std::move(work)); };
    auto session = std::make_shared<NotchAirDropShareSession>(identifier, batch, sharing_, scheduler_,
        NotchAirDropShareSession::Callbacks {
            .onSuccess = [this, onMain](const QUuid& id) { onMain([this, id] { viewModel_.completeTransfer(id); }); },
            .onFailure
            = [this, onMain](const QUuid& id,
                  const QString& message) { onMain([this, id, message] { viewModel_.failTransfer(id, message); }); },
            .onAbandon = [this, onMain](const QUuid& id) { onMain([this, id] { viewModel_.abandonTransfer(id); }); },
            // Kept until the session's own call has returned.
            .onFinish =
                [this, identifier] {
                    std::shared_ptr<NotchAirDropShareSession> finished = activeShares_.take(identifier);
                    scheduler_.post([finished] { });
                },
            .present = showFailure_,
        });
    // Stored before begin(), so that a session finishing within that call can be taken out again.
    // Inserted afterwards, it would stay in the map.
    activeShares_.insert(identifier, session);
    session->begin();
}

} // namespace larkspire
