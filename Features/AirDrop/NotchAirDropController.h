#pragma once

// Takes the files dropped on the notch's zones. A tray drop adds them to the
// file tray as references at once; an AirDrop drop is staged (every file
// copied into a private folder, off the main thread) and handed to an AirDrop
// share session, whose progress the view model shows. It owns whether a file
// drag is over the notch (`isTargeted`): every change is told to the view
// model, except the change to false that follows its own successful drop,
// which `suppressTargetResetEvent` swallows. That flag is set only while the
// drag is still targeted, so a leftover flag never swallows the next drag's
// end. Staging folders of an earlier run are swept at creation; a staging
// copy under way when the controller goes stops and leaves nothing. Main
// thread only, but for the staging copies.

#include "AirDropStaging.h"
#include "NotchAirDropShareSession.h"

#include "Core/FeatureServices/NotchDropTargeting.h"
#include "Foundation/SerialQueue.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <stop_token>

namespace larkspire {

class AirDropNotchViewModel;
class FileSharingServices;
class FileTrayViewModel;
class Scheduler;

class NotchAirDropController final : public QObject, public NotchDropTargeting {
    Q_OBJECT
public:
    struct Dependencies {
        AirDropNotchViewModel& airDropViewModel;
        FileTrayViewModel& fileTrayViewModel;
        FileSharingServices& sharing;
        Scheduler& scheduler;
        // Brings the program forward and shows a failure of a drop or a share.
        std::function<void(const QString& message)> showFailure;
        AirDropStaging staging;
    };

    explicit NotchAirDropController(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchAirDropController() override;

    bool isTargeted() const override { return isTargeted_; }
    void setIsTargeted(bool isTargeted);
    bool suppressTargetResetEvent() const { return suppressTargetResetEvent_; }

    void beginTargeting() override { setIsTargeted(true); }
    void endTargeting() override;
    void setTargeted(bool isTargeted) override { setIsTargeted(isTargeted); }
    void setTargetedDropTarget(const QString& zone) override;
    bool handleTrayDrop(const QList<QUrl>& files) override;
    bool handlePasteboardDrop(const QList<QUrl>& files) override;

    qsizetype activeShareCount() const { return activeShares_.size(); }
    // Blocks until the staging queued so far has run; for tests.
    void waitForStaging() { stagingQueue_.waitUntilIdle(); }

private:
    // The drop was taken: the view model hears of the drop, not of the reset.
    void resetAfterSuccessfulDrop();
    void beginShare(const ResolvedAirDropBatch& batch);

    AirDropNotchViewModel& viewModel_;
    FileTrayViewModel& tray_;
    FileSharingServices& sharing_;
    Scheduler& scheduler_;
    std::function<void(const QString&)> showFailure_;
    AirDropStaging staging_;
    bool isTargeted_ = false;
    bool suppressTargetResetEvent_ = false;
    QHash<QUuid, std::shared_ptr<NotchAirDropShareSession>> activeShares_;
    std::stop_source stagingStop_;
    SerialQueue stagingQueue_ {QStringLiteral("com.larkspire.airdrop.staging")};
};

} // namespace larkspire
