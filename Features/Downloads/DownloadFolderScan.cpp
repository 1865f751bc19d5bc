/*
 * Compares successive looks at the folders and turns the differences into the list of growing
 * downloads. In one scan, look chooses between single entries and whole folders, firstSighting or
 * update records each observation in trackedFiles_, vanished entries are dropped or given a last
 * reading, and shown filters and sorts what remains. noteChanges gathers paths that the next look
 * uses up. They narrow a look only after primeBaseline was called with `delivered`; until then
 * each look lists everything. changedList stands apart and compares a list with the one it last
 * let through.
 */
#include "DownloadFolderScan.h"
#include "Foundation/UtcZone.h"

#include "DownloadProgressEstimate.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace larkspire {

// The record starts with no growth time and a rate of 0, so shown would skip it; the callers set
// the growth time where the sighting alone is enough.
DownloadFolderScan::TrackedFile DownloadFolderScan::firstSighting(const ObservedDownloadFile& observed, qint64 nowMs)
{
    const qint64 bytes = observed.byteCount;
    // Without a stated fraction the whole size is passed as growth too, as there is no earlier
    // reading to subtract.
    const double progress = observed.authoritativeProgress
        ? DownloadProgressEstimate::clampedFraction(*observed.authoritativeProgress)
        : DownloadProgressEstimate::progress(bytes, bytes, observed.isTemporaryFile);
    return TrackedFile {
        .identity = observed.identity,
        .displayName = observed.displayName,
        .directoryName = observed.directoryName,
        .byteCount = bytes,
        .estimatedTotalByteCount
        = DownloadProgressEstimate::firstTotal(bytes, progress, observed.authoritativeTotalBytes),
        .progress = progress,
        .authoritativeProgress = observed.authoritativeProgress,
        .authoritativeTotalBytes = observed.authoritativeTotalBytes,
        .bytesPerSecond = 0,
        .isTemporaryFile = observed.isTemporaryFile,
        .lastSeenAt = nowMs,
        .lastModifiedAt = observed.modifiedAt,
        .lastGrowthAt = std::nullopt,
    };
}

void DownloadFolderScan::primeBaseline(qint64 nowMs, ChangeReports reports)
{
    trackedFiles_.clear();
    reports_ = reports;
    // Changes noted so far can be dropped because the full look below covers them.
    changedPaths_.clear();
    changesLost_ = false;
    lastLookAt_ = nowMs;
    for (const ObservedDownloadFile& observed : listing_.observedFiles(nowMs)) {
        TrackedFile tracked = firstSighting(observed, nowMs);
        // Being written at this very moment: shown at once.
        const bool isBeingWritten
            = observed.modifiedAt && std::llabs(nowMs - *observed.modifiedAt) <= shownAfterGrowthMs;
        // An ordinary file without a stated fraction stays hidden even when fresh. The distance is
        // absolute, so a modification time up to 2.5 s ahead of the clock also counts.
        if ((observed.authoritativeProgress || observed.isTemporaryFile) && isBeingWritten) {
            tracked.lastGrowthAt = nowMs;
        }
        trackedFiles_.insert(observed.path, std::move(tracked));
    }
}

// Folds a new observation into the record. Growth, elapsed time and the modification time are
// compared with the old reading before those fields are overwritten, so the order of the steps
// matters.
void DownloadFolderScan::update(TrackedFile& tracked, const ObservedDownloadFile& observed, qint64 nowMs)
{
    // A fraction or total once known is kept when a later look brings none.
    const std::optional<double> authoritativeProgress
        = observed.authoritativeProgress ? observed.authoritativeProgress : tracked.authoritativeProgress;
    const std::optional<qint64> authoritativeTotal
        = observed.authoritativeTotalBytes ? observed.authoritativeTotalBytes : tracked.authoritativeTotalBytes;
    const qint64 bytes = observed.byteCount;
    const qint64 growth = bytes - tracked.byteCount;
    // At least 1 ms, so that two looks at the same instant, or a clock set back, cannot lead to a
    // division by zero or a negative rate.
    const double elapsedSeconds = std::max<double>(static_cast<double>(nowMs - tracked.lastSeenAt) / 1000.0, 0.001);

    // A newer modification time counts as growth too, which keeps a file listed that is written
    // without changing its size, such as one whose space was reserved beforehand.
    if (bytes > tracked.byteCount) {
        tracked.lastGrowthAt = nowMs;
    } else if (observed.modifiedAt && (!tracked.lastModifiedAt || *observed.modifiedAt > *tracked.lastModifiedAt)) {
        tracked.lastGrowthAt = nowMs;
    }

    tracked.identity = observed.identity;
    tracked.displayName = observed.displayName;
    tracked.directoryName = observed.directoryName;
    tracked.isTemporaryFile = observed.isTemporaryFile;
    // A file that shrank passes a growth of 0, and an empty one passes no earlier progress.
    tracked.progress = authoritativeProgress
        ? DownloadProgressEstimate::clampedFraction(*authoritativeProgress)
        : DownloadProgressEstimate::progress(bytes, std::max<qint64>(growth, 0), observed.isTemporaryFile,
              bytes > 0 ? std::optional<double>(tracked.progress) : std::nullopt);
    // Uses the progress just assigned above but the previous total, which this call replaces.
    tracked.estimatedTotalByteCount = DownloadProgressEstimate::trackedTotal(bytes, tracked.progress,
        authoritativeProgress.has_value(), authoritativeTotal, tracked.estimatedTotalByteCount);
    tracked.authoritativeProgress = authoritativeProgress;
    tracked.authoritativeTotalBytes = authoritativeTotal;
    tracked.byteCount = bytes;

    // 3'000 bytes more in 1.5 s give 2'000 per second. Without growth in size the last rate is
    // held until 1'200 ms after lastGrowthAt, so a short pause does not drop it to 0; a newer
    // modification time prolongs this.
    if (growth >= 1) {
        tracked.bytesPerSecond = static_cast<qint64>(static_cast<double>(growth) / elapsedSeconds);
    } else if (!(tracked.bytesPerSecond >= 1 && tracked.lastGrowthAt && nowMs - *tracked.lastGrowthAt <= speedHeldMs)) {
        tracked.bytesPerSecond = 0;
    }
    tracked.lastSeenAt = nowMs;
    tracked.lastModifiedAt = observed.modifiedAt;
}

// Folders are recognised by exact text, so paths must come in the cleaned form that folders()
// returns. Changes gather until the next look, repeated ones once.
void DownloadFolderScan::noteChanges(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (listing_.folders().contains(path)) {
            changesLost_ = true;
        } else {
            changedPaths_.insert(path);
        }
    }
}

std::vector<ObservedDownloadFile> DownloadFolderScan::look(qint64 nowMs)
{
    QSet<QString> paths = std::exchange(changedPaths_, {});
    // With reports absent the first test settles it and changesLost_ stays as it is; primeBaseline
    // resets it before reports can be used.
    bool listsWhole = reports_ == ChangeReports::absent || std::exchange(changesLost_, false) || nowMs < lastLookAt_;
    // Only after the comparison above, which needs the previous time.
    lastLookAt_ = nowMs;
    // Followed entries are checked even when not named: scan takes an entry missing from the
    // result as gone, and a file growing inside a partial-download folder is no change of a direct
    // entry.
    for (auto tracked = trackedFiles_.cbegin(); !listsWhole && tracked != trackedFiles_.cend(); ++tracked) {
        paths.insert(tracked.key());
    }
    // A name that was not valid text cannot be looked up again from its decoded form.
    for (auto path = paths.cbegin(); !listsWhole && path != paths.cend(); ++path) {
        listsWhole = path->contains(QChar::ReplacementCharacter);
    }
    if (listsWhole) {
        return listing_.observedFiles(nowMs);
    }
    std::vector<ObservedDownloadFile> observed = listing_.observedFiles(paths, nowMs);
    QSet<QString> found;
    for (const ObservedDownloadFile& file : observed) {
        found.insert(file.path);
    }
    // A followed entry gone may have been renamed before the report naming its new name came: the
    // whole folders show where it went.
    const bool missesFollowed = std::any_of(
        trackedFiles_.keyBegin(), trackedFiles_.keyEnd(), [&](const QString& path) { return !found.contains(path); });
    // The narrow result is discarded, since scan needs the old name's absence and the new name in
    // the same look to match them. A deleted entry leads here as well; once scan drops it, looks
    // can be narrow again.
    return missesFollowed ? listing_.observedFiles(nowMs) : observed;
}

// Decides whether a vanished entry stays for one more list. With 900 bytes recorded and 1'000
// found under the new name, update books a growth of 100 and the entry stays. At the next look the
// new path is already tracked, so it is no first sighting, nothing matches and the entry goes.
bool DownloadFolderScan::takesLastReading(
    const QString& path, TrackedFile& tracked, const std::vector<ObservedDownloadFile>& firstSightings, qint64 nowMs)
{
    const auto renamed = std::find_if(firstSightings.cbegin(), firstSightings.cend(),
        [&](const ObservedDownloadFile& observed) { return observed.identity == tracked.identity; });
    // Without additional bytes there is nothing left to report, and the old entry goes at once.
    if (renamed == firstSightings.cend() || renamed->byteCount <= tracked.byteCount) {
        return false;
    }
    // The bytes it held under its old name, judged as the old name would have been.
    ObservedDownloadFile reading = *renamed;
    reading.path = path;
    reading.displayName = tracked.displayName;
    reading.isTemporaryFile = tracked.isTemporaryFile;
    // A file that lost its ".crdownload" name is not looked up in the browser's history, so the
    // total learned earlier supplies the fraction.
    if (!reading.authoritativeProgress && tracked.authoritativeTotalBytes) {
        reading.authoritativeProgress
            = DownloadProgressEstimate::fractionOf(reading.byteCount, *tracked.authoritativeTotalBytes);
    }
    update(tracked, reading, nowMs);
    return true;
}

DownloadList DownloadFolderScan::scan(qint64 nowMs)
{
    QSet<QString> seen;
    std::vector<ObservedDownloadFile> firstSightings;
    for (const ObservedDownloadFile& observed : look(nowMs)) {
        seen.insert(observed.path);
        const auto tracked = trackedFiles_.find(observed.path);
        if (tracked == trackedFiles_.end()) {
            TrackedFile fresh = firstSighting(observed, nowMs);
            // The whole size stands as the rate, as if it had arrived within one second: 5'000
            // bytes give 5'000 per second. An ordinary file without a stated fraction gets no
            // growth time here and stays hidden until update sees it grow.
            fresh.bytesPerSecond = std::max<qint64>(observed.byteCount, 0);
            if (observed.authoritativeProgress || observed.isTemporaryFile) {
                fresh.lastGrowthAt = nowMs;
            }
            trackedFiles_.insert(observed.path, std::move(fresh));
            // Kept for the rename search below, which has to wait until each observation is in, as
            // the new name can come at any place in the look.
            firstSightings.push_back(observed);
        } else {
            update(*tracked, observed, nowMs);
        }
    }
    // A finished download, moved to its final name, is gone from here. A rename often comes in the
    // same batch of changes as the last writes, which no look then saw: the renamed file still holds
    // them, so that reading is listed before the download goes at the next look.
    for (auto tracked = trackedFiles_.begin(); tracked != trackedFiles_.end();) {
        // The order of the tests matters: takesLastReading changes the record, so it may run only
        // for an entry that was not seen.
        const bool stays
            = seen.contains(tracked.key()) || takesLastReading(tracked.key(), *tracked, firstSightings, nowMs);
        tracked = stays ? std::next(tracked) : trackedFiles_.erase(tracked);
    }
    return shown(nowMs);
}

DownloadList DownloadFolderScan::shown(qint64 nowMs) const
{
    DownloadList list;
    for (auto tracked = trackedFiles_.cbegin(); tracked != trackedFiles_.cend(); ++tracked) {
        const TrackedFile& file = tracked.value();
        // No growth time means not seen growing yet. The limit is inclusive: growth 2'500 ms ago
        // is still listed, 2'501 ms ago is not.
        if (!file.lastGrowthAt || nowMs - *file.lastGrowthAt > shownAfterGrowthMs) {
            continue;
        }
        // lastUpdatedAt is the time of growth, not of this look, so a download that pauses can
        // give an equal value and changedList can hold the list back.
        list.append(DownloadModel {
            .url = QUrl::fromLocalFile(tracked.key()),
            .displayName = file.displayName,
            .directoryName = file.directoryName,
            .byteCount = file.byteCount,
            .estimatedTotalByteCount = file.estimatedTotalByteCount,
            .progress = file.progress,
            .lastUpdatedAt = QDateTime::fromMSecsSinceEpoch(*file.lastGrowthAt, utcZone()),
            .isTemporaryFile = file.isTemporaryFile,
            .bytesPerSecond = file.bytesPerSecond,
        });
    }
    std::stable_sort(list.begin(), list.end(), [](const DownloadModel& a, const DownloadModel& b) {
        if (a.lastUpdatedAt != b.lastUpdatedAt) {
            return a.lastUpdatedAt > b.lastUpdatedAt;
        }
        if (a.byteCount != b.byteCount) {
            return a.byteCount > b.byteCount;
        }
        // Otherwise by path, so that equal scans give equal lists.
        return a.url.path() < b.url.path();
    });
    return list;
}

// lastPublished_ starts out empty, so an empty first list counts as unchanged and gives none.
std::optional<DownloadList> DownloadFolderScan::changedList(const DownloadList& list)
{
    if (list == lastPublished_) {
        return std::nullopt;
    }
    lastPublished_ = list;
    return list;
}

// Also turns reports off, so looks list the whole folders until primeBaseline enables them again.
// With the published list emptied, the next list that is not empty counts as changed.
void DownloadFolderScan::clear()
{
    trackedFiles_.clear();
    lastPublished_.clear();
    reports_ = ChangeReports::absent;
    changedPaths_.clear();
    changesLost_ = false;
}

} // namespace larkspire
