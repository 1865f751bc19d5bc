#pragma once

// The memory of the download monitor between two looks at the folders: what
// each file weighed, how fast it grew and when it last grew. A download is
// listed while it has grown within the last 2.5 s, newest growth first (equal
// times: the larger first). A file already there at the baseline stays hidden
// until it grows, unless it was being written at that moment; an ordinary
// file must grow once after its first sighting. Used on one thread at a time.

#include "DownloadFolderListing.h"
#include "DownloadModel.h"

#include <QHash>

#include <optional>

namespace larkspire {

class DownloadFolderScan {
public:
    static constexpr qint64 shownAfterGrowthMs = 2500;
    static constexpr qint64 speedHeldMs = 1200;

    explicit DownloadFolderScan(DownloadFolderListing listing) : listing_(std::move(listing)) { }

    // Forgets everything and takes what the folders hold now as known.
    void primeBaseline(qint64 nowMs);
    // Looks again; the list of downloads shown now.
    DownloadList scan(qint64 nowMs);
    // The list when it differs from the one last published (which it then becomes); none when equal.
    std::optional<DownloadList> changedList(const DownloadList& list);
    void clear();
    // Fixed at creation, so readable from any thread.
    const QStringList& folders() const { return listing_.folders(); }

private:
    struct TrackedFile {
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
    DownloadList shown(qint64 nowMs) const;

    DownloadFolderListing listing_;
    QHash<QString, TrackedFile> trackedFiles_;
    DownloadList lastPublished_;
};

} // namespace larkspire
