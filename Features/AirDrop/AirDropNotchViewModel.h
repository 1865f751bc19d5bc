#pragma once

// Whether a file drag is going on over the notch (and over which drop zone
// the pointer is), and how the AirDrop share that follows a drop is doing.
// The drop controller reports the drag and the drop; this turns them into one
// event per drag phase (a drag gives one dragStarted and, unless it ends in a
// drop, one dragEnded) and keeps the shown transfer, which clears itself 2.5 s
// after it completed or 3 s after it failed. A result for another id than the
// shown transfer's changes nothing, and a late clearing never removes a newer
// share. Every assignment is published, repeats included. Main thread only.

#include "AirDropTransferInfo.h"

#include "Core/Settings/DragAndDropTarget.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class AirDropNotchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the AirDrop feature")
    // "airDrop" or "tray" under the pointer, empty over none.
    Q_PROPERTY(QString targetedDropTarget READ targetedDropTargetName NOTIFY targetedDropTargetChanged)
    Q_PROPERTY(bool isDraggingFile READ isDraggingFile NOTIFY isDraggingFileChanged)
    Q_PROPERTY(bool hasTransfer READ hasTransfer NOTIFY activeTransferChanged)
    // "transferring", "completed" or "failed"; empty without a transfer.
    Q_PROPERTY(QString transferStatus READ transferStatus NOTIFY activeTransferChanged)
    Q_PROPERTY(QString transferTitle READ transferTitle NOTIFY activeTransferChanged)
    Q_PROPERTY(int transferFileCount READ transferFileCount NOTIFY activeTransferChanged)
    // The one file's extension in upper case; empty otherwise.
    Q_PROPERTY(QString transferFileExtension READ transferFileExtension NOTIFY activeTransferChanged)
    Q_PROPERTY(QUrl transferFirstFile READ transferFirstFile NOTIFY activeTransferChanged)
    // The image source of the first file's type icon; empty without a file or
    // an icon for it, and the view draws the document symbol.
    Q_PROPERTY(QString transferFirstFileIcon READ transferFirstFileIcon NOTIFY activeTransferChanged)
public:
    static constexpr double completedClearSeconds = 2.5;
    static constexpr double failedClearSeconds = 3.0;

    explicit AirDropNotchViewModel(Scheduler& scheduler, QObject* parent = nullptr);

    Published<std::optional<AirDropEvent>> event;
    Published<bool> isDraggingFileValue;
    Published<std::optional<DragAndDropTarget>> targetedDropTarget;
    Published<std::optional<AirDropTransferInfo>> activeTransfer;

    bool isDraggingFile() const { return isDraggingFileValue.value(); }
    QString targetedDropTargetName() const;
    bool hasTransfer() const { return activeTransfer.value().has_value(); }
    QString transferStatus() const;
    QString transferTitle() const;
    int transferFileCount() const;
    QString transferFileExtension() const;
    QUrl transferFirstFile() const;
    QString transferFirstFileIcon() const;

    void setDraggingFile(bool isDragging);
    void handleSuccessfulDrop();
    // The drop overlay's zone under the pointer; assigned only on change.
    void setTargetedDropTarget(std::optional<DragAndDropTarget> zone);
    // A new share replaces the shown transfer; a pending clearing is cancelled first.
    void beginTransfer(const QUuid& id, const QList<QUrl>& urls);
    void completeTransfer(const QUuid& id);
    void failTransfer(const QUuid& id, const QString& message);
    void abandonTransfer(const QUuid& id);

Q_SIGNALS:
    void targetedDropTargetChanged();
    void isDraggingFileChanged();
    void activeTransferChanged();

private:
    void finishTransfer(const QUuid& id, AirDropTransferStatus status, double clearAfter);

    Scheduler& scheduler_;
    DelayedTask completionTask_;
};

} // namespace larkspire
