/*
 * Carries the monitor's lists to the views on the main thread. A snapshot is sorted in `apply` and
 * stored by `commit`, which then brings the thumbnail in line with the first download and
 * publishes a transition event. The text and number getters hold nothing themselves: they read the
 * first entry again at each call and fall back to a default when the list is empty. Stopping goes
 * through the same `commit` with an empty list, so the views and the event follow one path.
 */
#include "DownloadViewModel.h"

#include "DownloadText.h"

#include "Foundation/MainThread.h"
#include "Shared/Runtime/FileThumbnailImageProvider.h"
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace larkspire {

DownloadViewModel::DownloadViewModel(std::unique_ptr<DownloadMonitoring> monitor, DesktopWorkspace& workspace,
    FileThumbnails& thumbnails, QObject* parent)
    : QObject(parent), monitor_(std::move(monitor)), workspace_(workspace), thumbnails_(thumbnails)
{
    // The snapshot may arrive on another thread. It is then copied into the posted call, since the
    // reference need not outlive the handler's return, and the `QPointer` turns null once this
    // object is gone.
    monitor_->setSnapshotHandler([guard = QPointer(this)](const DownloadList& snapshot) {
        if (!guard) {
            return;
        }
        if (isMainThread()) {
            guard->apply(snapshot);
        } else {
            postToMainThread(guard, [guard, snapshot] { guard->apply(snapshot); });
        }
    });
}

DownloadViewModel::~DownloadViewModel()
{
    // The monitor is a member and outlives this body, so its handler is taken away before the
    // members are destroyed.
    monitor_->setSnapshotHandler({});
}

void DownloadViewModel::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = true;
    // Lifted before the monitor starts, so a snapshot delivered from within the start is already
    // accepted.
    ignoresMonitorSnapshots_ = false;
    monitor_->startMonitoring();
}

void DownloadViewModel::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = false;
    // Set before the list is emptied: a snapshot still queued for the main thread would otherwise
    // fill it again after the stop.
    ignoresMonitorSnapshots_ = true;
    monitor_->stopMonitoring();
    // Publishes `stopped` if a download was still listed.
    commit({}, true);
}

std::optional<DownloadModel> DownloadViewModel::primaryDownload() const
{
    const DownloadList& list = activeDownloads.value();
    return list.isEmpty() ? std::nullopt : std::optional<DownloadModel>(list.first());
}

void DownloadViewModel::openPrimaryDownloadFolder()
{
    const std::optional<DownloadModel> primary = primaryDownload();
    if (!primary) {
        return;
    }
    // `absolutePath` is worked out from the path alone, so it names the folder even when the file
    // no longer exists.
    const QFileInfo file(primary->url.toLocalFile());
    if (file.exists()) {
        workspace_.revealFile(primary->url);
    } else {
        workspace_.openURL(QUrl::fromLocalFile(file.absolutePath()));
    }
}

void DownloadViewModel::apply(DownloadList snapshot)
{
    if (ignoresMonitorSnapshots_) {
        return;
    }
    // The first entry becomes the primary download, so this order decides what the views show.
    // Entries equal in time and size keep the monitor's order.
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const DownloadModel& a, const DownloadModel& b) {
        if (a.lastUpdatedAt != b.lastUpdatedAt) {
            return a.lastUpdatedAt > b.lastUpdatedAt;
        }
        return a.byteCount > b.byteCount;
    });
    commit(std::move(snapshot), true);
}

void DownloadViewModel::commit(DownloadList list, bool emitEvent)
{
    // Both flags are read before `set`, which replaces the old list and takes the new one by move.
    // A change from one non-empty list to another publishes no event.
    const bool wasEmpty = activeDownloads.value().isEmpty();
    const bool isEmpty = list.isEmpty();
    activeDownloads.set(std::move(list));
    followThumbnail();
    if (!emitEvent) {
        return;
    }
    if (!wasEmpty && isEmpty) {
        event.set(DownloadEvent::stopped);
    } else if (wasEmpty && !isEmpty) {
        event.set(DownloadEvent::started);
    }
}

void DownloadViewModel::followThumbnail()
{
    const std::optional<DownloadModel> primary = primaryDownload();
    const QString path = primary ? primary->url.toLocalFile() : QString();
    // Each commit comes through here, also when only the byte counts changed. Comparing paths
    // keeps one request per file, and a file whose thumbnail failed is not asked for again until
    // the path changes.
    if (path == thumbnailPath_) {
        return;
    }
    // Another file: the earlier file's image goes.
    thumbnailPath_ = path;
    if (!thumbnailSource_.isEmpty()) {
        thumbnailSource_.clear();
        Q_EMIT thumbnailSourceChanged();
    }
    if (path.isEmpty()) {
        return;
    }
    thumbnails_.requestThumbnail(path, thumbnailPixelSize, this, [this, path](const QString& imagePath) {
        // The answer may come after the primary download has changed; the captured path tells a
        // late image from the current one.
        if (path != thumbnailPath_ || imagePath.isEmpty()) {
            return;
        }
        // The kept image is decoded off the main thread at the size it is shown at, as attachments are.
        thumbnailSource_ = FileThumbnailImageProvider::source(FileThumbnailImageProvider::Kind::image, imagePath);
        Q_EMIT thumbnailSourceChanged();
    });
}

QString DownloadViewModel::displayName() const
{
    const auto primary = primaryDownload();
    return primary ? primary->displayName : QString();
}

QString DownloadViewModel::directoryName() const
{
    const auto primary = primaryDownload();
    return primary ? primary->directoryName : QString();
}

double DownloadViewModel::progress() const
{
    const auto primary = primaryDownload();
    return primary ? primary->progress : 0.08;
}

double DownloadViewModel::compactProgress() const
{
    return DownloadText::compactProgress(progress());
}

QString DownloadViewModel::compactPercentText() const
{
    return DownloadText::compactPercent(progress());
}

QString DownloadViewModel::progressLabel() const
{
    return DownloadText::progressLabel(progress());
}

QString DownloadViewModel::speedLabel() const
{
    const auto primary = primaryDownload();
    return DownloadText::speedLabel(primary ? primary->bytesPerSecond : 0);
}

QString DownloadViewModel::iconSource() const
{
    const auto primary = primaryDownload();
    if (!primary) {
        return QString();
    }
    // The final file's type: a partial name says nothing of it.
    static const QMimeDatabase types;
    // Matches by the name's extension alone, without reading the file.
    return ThemeIconImageProvider::fileTypeSource(
        types.mimeTypeForFile(primary->displayName, QMimeDatabase::MatchExtension));
}

} // namespace larkspire
