/*
 * Turns reports about drags and shares into published values, three of which also emit the signals
 * behind the QML properties. The transfer getters derive from activeTransfer, so one assignment
 * refreshes them together. A transfer starts in beginTransfer and leaves either through
 * completeTransfer or failTransfer and a timed clearing, or through abandonTransfer. The id ties
 * the later calls to the share that began.
 */
#include "AirDropNotchViewModel.h"

#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace larkspire {

AirDropNotchViewModel::AirDropNotchViewModel(Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      isDraggingFileValue(false, [this] { Q_EMIT isDraggingFileChanged(); }),
      targetedDropTarget(std::nullopt, [this] { Q_EMIT targetedDropTargetChanged(); }),
      activeTransfer(std::nullopt, [this] { Q_EMIT activeTransferChanged(); }),
      scheduler_(scheduler)
{
}

QString AirDropNotchViewModel::targetedDropTargetName() const
{
    return targetedDropTarget.value() ? rawValue(*targetedDropTarget.value()) : QString();
}

QString AirDropNotchViewModel::transferStatus() const
{
    if (!activeTransfer.value()) {
        return {};
    }
    switch (activeTransfer.value()->status.kind) {
    case AirDropTransferStatus::Kind::failed:
        return QStringLiteral("failed");
    case AirDropTransferStatus::Kind::completed:
        return QStringLiteral("completed");
    case AirDropTransferStatus::Kind::transferring:
        break;
    }
    return QStringLiteral("transferring");
}

QString AirDropNotchViewModel::transferTitle() const
{
    return activeTransfer.value() ? activeTransfer.value()->fileName() : QString();
}

int AirDropNotchViewModel::transferFileCount() const
{
    return activeTransfer.value() ? static_cast<int>(activeTransfer.value()->urls.size()) : 0;
}

QString AirDropNotchViewModel::transferFileExtension() const
{
    // A count of 1 also proves that a transfer exists, so front() below has an element. For
    // archive.tar.gz the result is GZ, as suffix() takes what follows the last dot.
    if (transferFileCount() != 1) {
        return {};
    }
    return QFileInfo(activeTransfer.value()->urls.front().fileName()).suffix().toUpper();
}

QUrl AirDropNotchViewModel::transferFirstFile() const
{
    return transferFileCount() > 0 ? activeTransfer.value()->urls.front() : QUrl();
}

QString AirDropNotchViewModel::transferFirstFileIcon() const
{
    const QUrl first = transferFirstFile();
    // Without a transfer the URL is empty, which is not a local file either, so this covers both
    // cases.
    if (!first.isLocalFile()) {
        return {};
    }
    // The file's own type (a folder's is the folder's), read from the file where it can be.
    static const QMimeDatabase types;
    return ThemeIconImageProvider::fileTypeSource(types.mimeTypeForFile(first.toLocalFile()));
}

void AirDropNotchViewModel::setDraggingFile(bool isDragging)
{
    // Repeats stop here, which keeps it to one event per drag phase. The controller's endTargeting
    // relies on this, as it can report the same end twice.
    if (isDragging == isDraggingFileValue.value()) {
        return;
    }
    isDraggingFileValue.set(isDragging);
    // The zone is cleared before the event goes out, so a subscriber to dragEnded no longer sees a
    // target.
    if (!isDragging) {
        targetedDropTarget.set(std::nullopt);
    }
    event.set(isDragging ? AirDropEvent::dragStarted : AirDropEvent::dragEnded);
}

void AirDropNotchViewModel::handleSuccessfulDrop()
{
    // The flag is lowered directly because setDraggingFile would also send dragEnded. A later
    // setDraggingFile(false) then finds nothing to change and stays silent.
    isDraggingFileValue.set(false);
    targetedDropTarget.set(std::nullopt);
    event.set(AirDropEvent::dropped);
}

void AirDropNotchViewModel::setTargetedDropTarget(std::optional<DragAndDropTarget> zone)
{
    if (zone != targetedDropTarget.value()) {
        targetedDropTarget.set(zone);
    }
}

void AirDropNotchViewModel::beginTransfer(const QUuid& id, const QList<QUrl>& urls)
{
    completionTask_.cancel();
    // The empty braces give the default status: transferring, with no message.
    activeTransfer.set(AirDropTransferInfo {id, urls, {}});
}

void AirDropNotchViewModel::completeTransfer(const QUuid& id)
{
    finishTransfer(id, {AirDropTransferStatus::Kind::completed, {}}, completedClearSeconds);
}

void AirDropNotchViewModel::failTransfer(const QUuid& id, const QString& message)
{
    finishTransfer(id, AirDropTransferStatus::failed(message), failedClearSeconds);
}

void AirDropNotchViewModel::finishTransfer(const QUuid& id, AirDropTransferStatus status, double clearAfter)
{
    // Works on a copy, because the new status has to go through set() to be published.
    std::optional<AirDropTransferInfo> transfer = activeTransfer.value();
    if (!transfer || transfer->id != id) {
        return;
    }
    transfer->status = std::move(status);
    activeTransfer.set(transfer);
    completionTask_ = scheduler_.schedule(clearAfter, [this, id] {
        if (activeTransfer.value() && activeTransfer.value()->id == id) {
            activeTransfer.set(std::nullopt);
        }
    });
}

void AirDropNotchViewModel::abandonTransfer(const QUuid& id)
{
    const std::optional<AirDropTransferInfo>& transfer = activeTransfer.value();
    // Only a share still transferring is withdrawn. A completed or failed one stays on screen
    // until its own clearing runs, which the cancel below would otherwise remove.
    if (!transfer || transfer->id != id || transfer->status.kind != AirDropTransferStatus::Kind::transferring) {
        return;
    }
    completionTask_.cancel();
    activeTransfer.set(std::nullopt);
}

} // namespace larkspire
