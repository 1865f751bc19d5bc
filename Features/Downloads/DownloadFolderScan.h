#pragma once

// The memory of the download monitor between two looks at the folders: what
// each file weighed, how fast it grew and when it last grew. A download is
// listed while it has grown within the last 2.5 s, newest growth first (equal
// times: the larger first). A file already there at the baseline stays hidden
// until it grows, unless it was being written at that moment; an ordinary
// file must grow once after its first sighting. A download that got its
// final name leaves at the look that finds it gone, unless it grew since the
// last look: its last reading, taken from the renamed file, is then listed
// once more. Used on one thread at a time.
//
// When a folder watch reports every change of the folders' direct entries, a
// look after the baseline checks only the entries followed so far and those
// named since: any other entry is as it was at the last look, so it still
// does not count. The whole folders are listed again after lost changes, when
// the clock was set back (an old file may then count as recent), when a name
// does not survive decoding or when a followed entry is gone (renamed, its
// new name may not be reported yet).

#include "DownloadFolderListing.h"
#include "DownloadModel.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace larkspire {

class DownloadFolderScan {
public:
    static constexpr qint64 shownAfterGrowthMs = 2500;
    static constexpr qint64 speedHeldMs = 1200;

    enum class ChangeReports { absent, delivered };

    explicit DownloadFolderScan(DownloadFolderListing listing) : listing_(std::move(listing)) { }

    // Forgets everything and takes what the folders hold now as known. With `delivered`, every change
    // from now on reaches noteChanges() before the next look.
    void primeBaseline(qint64 nowMs, ChangeReports reports = ChangeReports::absent);
    // The entries the watch named since the last look; a watched folder named itself lost its changes.
    void noteChanges(const QStringList& paths);
    // Looks again; the list of downloads shown now.
    DownloadList scan(qint64 nowMs);
    // The list when it differs from the one last published (which it then becomes); none when equal.
    std::optional<DownloadList> changedList(const DownloadList& list);
    void clear();
    // Fixed at creation, so readable from any thread.
    const QStringList& folders() const { return listing_.folders(); }

private:
    struct TrackedFile {
        DownloadFileIdentity identity;
        QString displayName;
        QString directoryName;
        qint64 byteCount = 0;
        qint64 estimatedTotalByteCount = 0;
        double progress = 0;
        std::optional<double> authoritativeProgress;
        std::optional<qint64> authoritativeTotalBytes;
        qint64 bytesPerSecond = 0;
        bool isTemporaryFile = false;
        qint64 lastSeenAt = 0;
        std::optional<qint64> lastModifiedAt;
        std::optional<qint64> lastGrowthAt;
    };

    static TrackedFile firstSighting(const ObservedDownloadFile& observed, qint64 nowMs);
    static void update(TrackedFile& tracked, const ObservedDownloadFile& observed, qint64 nowMs);
    static bool takesLastReading(const QString& path, TrackedFile& tracked,
        const std::vector<ObservedDownloadFile>& firstSightings, qint64 nowMs);
    std::vector<ObservedDownloadFile> look(qint64 nowMs);
    DownloadList shown(qint64 nowMs) const;

    DownloadFolderListing listing_;
    QHash<QString, TrackedFile> trackedFiles_;
    DownloadList lastPublished_;
    ChangeReports reports_ = ChangeReports::absent;
    QSet<QString> changedPaths_;
    bool changesLost_ = false;
    qint64 lastLookAt_ = 0;
};

} // namespace larkspire
