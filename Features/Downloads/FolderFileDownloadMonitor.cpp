/*
 * Runs folder scans on a serial queue and brings their results to the main thread. Watch reports
 * and timers both end in `requestScan`, whose result `apply` delivers and uses to decide on the
 * next timed look. A generation number travels with each scan and is checked before the scan and
 * again before delivery, so work from before a stop has no effect.
 */
#include "FolderFileDownloadMonitor.h"

#include "Foundation/MainThread.h"

namespace larkspire {

FolderFileDownloadMonitor::FolderFileDownloadMonitor(DownloadFolderListing listing, FileTreeWatching& watching,
    Scheduler& scheduler, std::function<qint64()> clockMs, QObject* parent)
    : QObject(parent),
      watching_(watching),
      scheduler_(scheduler),
      clockMs_(std::move(clockMs)),
      scan_(std::move(listing))
{
}

FolderFileDownloadMonitor::~FolderFileDownloadMonitor()
{
    // The watch's thread hands work to the queue: it ends first.
    watch_.reset();
    // Scans still queued find their generation outdated and return without scanning.
    ++generation_;
}

void FolderFileDownloadMonitor::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    isMonitoring_ = true;
    const std::uint64_t generation = ++generation_;
    watch_ = watching_.watch(scan_.folders(), [this, generation](const QStringList& paths) {
        if (isCurrent(generation)) {
            requestScan(paths);
        }
    });
    // Made before the baseline, the watch reports every change the baseline may have missed.
    const auto reports
        = watch_ ? DownloadFolderScan::ChangeReports::delivered : DownloadFolderScan::ChangeReports::absent;
    // Queued ahead of the first scan; the serial queue guarantees that the baseline exists before
    // anything is compared with it.
    queue_.async([this, generation, reports] {
        if (!isCurrent(generation)) {
            return;
        }
        scan_.primeBaseline(clockMs_(), reports);
    });
    requestScan();
    startupRescan_ = scheduler_.schedule(startupRescanSeconds, [this] { requestScan(); });
}

void FolderFileDownloadMonitor::stopMonitoring()
{
    if (!isMonitoring_) {
        return;
    }
    isMonitoring_ = false;
    // Raised before the clearing is queued: older scans skip themselves, and a quick restart
    // queues its baseline behind the clearing.
    ++generation_;
    watch_.reset();
    startupRescan_.cancel();
    rescan_.cancel();
    queue_.async([this] { scan_.clear(); });
}

void FolderFileDownloadMonitor::requestScan(const QStringList& changedPaths)
{
    const std::uint64_t generation = generation_.load();
    queue_.async([this, generation, changedPaths] {
        if (!isCurrent(generation)) {
            return;
        }
        scan_.noteChanges(changedPaths);
        const DownloadList list = scan_.scan(clockMs_());
        const std::optional<DownloadList> changed = scan_.changedList(list);
        // Sent apart from the changed list, because an unchanged but non-empty list must still
        // keep the timed looks going.
        const bool isShowing = !list.isEmpty();
        postToMainThread(this, [this, generation, changed, isShowing] { apply(generation, changed, isShowing); });
    });
}

void FolderFileDownloadMonitor::apply(
    std::uint64_t generation, const std::optional<DownloadList>& changed, bool isShowing)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (!isShowing) {
        // Each look plans the next one, and the pending check keeps watch-triggered scans from
        // stacking up timers.
        rescan_.cancel();
    } else if (!rescan_.isPending()) {
        rescan_ = scheduler_.schedule(rescanSeconds, [this] { requestScan(); });
    }
    if (changed && handler_) {
        // The copy stays valid if the handler replaces `handler_` during the call.
        const SnapshotHandler handler = handler_;
        handler(*changed);
    }
}

} // namespace larkspire
