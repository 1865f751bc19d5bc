#pragma once

// The downloads growing in the watched folders (the user's download folder),
// found from the files alone. The folders' direct entries are watched (the
// platform's watch gathers 0.3 s of changes); each batch, a look 0.25 s after
// the start and, while something is shown, a look every second run a scan on
// the serial queue "com.larkspire.download.monitor"; with the watch, a scan
// looks only at the entries it names and those already followed. A changed list reaches
// the snapshot handler on the main thread; a stop drops every look still on
// its way. Without a watch (none could be made) only the timed looks run.

#include "DownloadFolderScan.h"
#include "DownloadMonitoring.h"

#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"
#include "Platform/FileTreeWatching.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace larkspire {

class FolderFileDownloadMonitor final : public QObject, public DownloadMonitoring {
    Q_OBJECT
public:
    static constexpr double startupRescanSeconds = 0.25;
    static constexpr double rescanSeconds = 1.0;

    // `clockMs` gives the wall clock in milliseconds since the epoch.
    FolderFileDownloadMonitor(DownloadFolderListing listing, FileTreeWatching& watching, Scheduler& scheduler,
        std::function<qint64()> clockMs = &QDateTime::currentMSecsSinceEpoch, QObject* parent = nullptr);
    ~FolderFileDownloadMonitor() override;

    void setSnapshotHandler(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override;
    void stopMonitoring() override;

    bool isWatching() const { return watch_ != nullptr; }
    // Blocks until the scans queued so far have run (their lists still to be delivered). For tests.
    void waitUntilScansRan() { queue_.waitUntilIdle(); }

private:
    void requestScan(const QStringList& changedPaths = {});
    void apply(std::uint64_t generation, const std::optional<DownloadList>& changed, bool isShowing);
    bool isCurrent(std::uint64_t generation) const { return generation == generation_.load(); }

    FileTreeWatching& watching_;
    Scheduler& scheduler_;
    std::function<qint64()> clockMs_;
    SnapshotHandler handler_;
    bool isMonitoring_ = false;
    // Bumped at every start and stop; a look made for an older one is dropped.
    std::atomic<std::uint64_t> generation_ {0};
    std::unique_ptr<FileTreeWatch> watch_;
    DelayedTask startupRescan_;
    DelayedTask rescan_;
    // Touched on the queue only.
    DownloadFolderScan scan_;
    // Declared last, so gone first: its destructor runs the looks in flight, whose lists then go nowhere.
    SerialQueue queue_ {QStringLiteral("com.larkspire.download.monitor")};
};

} // namespace larkspire
