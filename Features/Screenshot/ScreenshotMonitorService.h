#pragma once

// Notices new captures and hands them over with a ready image:
//   - screenshots the desktop's tool saves into the system screenshot folder;
//   - screen recordings (movie files) in the recording folder, or in the
//     screenshot folder, from which they are moved into the recording folder;
//   - raw screenshots left in the staging folder by an earlier run;
//   - images, and image or movie files, put on the clipboard (not those marked
//     as secret or transient).
// It looks on file events (gathered by the watch, then debounced 0.4 s),
// every 10 s, every second for the clipboard, and when asked (after a
// recording stops). At most one screenshot is announced per scan; files
// present at a start are never announced. Each start and stop begins a new
// period: work of an earlier period does nothing. Main thread only; the
// movie frames are made on a pool thread.

#include "ScreenshotCapture.h"
#include "ScreenshotFolders.h"

#include "Foundation/MonitoringLifecycleGeneration.h"
#include "Foundation/Scheduler.h"
#include "Platform/FileTreeWatching.h"
#include "Platform/MovieFiles.h"
#include "Platform/Pasteboard.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace larkspire {

class ScreenshotSystemOverride;
class UserDefaults;

class ScreenshotMonitorService final : public QObject {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        const ScreenCaptureSystemSettings& systemSettings;
        ScreenshotSystemOverride& systemOverride;
        Pasteboard& pasteboard;
        FileTreeWatching& watching;
        Scheduler& scheduler;
        // The movie reader, asked for when a movie is found (it may be built
        // after the service); thread-safe, read on the pool.
        std::function<const MovieFiles&()> movies;
    };

    explicit ScreenshotMonitorService(Services services, QObject* parent = nullptr);
    ~ScreenshotMonitorService() override;

    std::function<void(const ScreenshotCapture&)> onScreenshotCaptured;
    std::function<void(const ScreenshotCapture&)> onClipboardCaptured;
    std::function<void(const QString& path, const QImage& thumbnail, const QString& name)> onScreenRecordingCaptured;

    void startMonitoring(bool disableSystemThumbnail);
    void stopMonitoring();
    bool isMonitoring() const { return isMonitoring_; }
    // No clipboard change is reported for this long; the change count now is taken as seen.
    void suppressMonitoring(double seconds);
    void markFileAsKnown(const QString& path);
    // The clipboard's change count now is taken as seen (after a write of our own).
    void takeClipboardAsSeen();
    void rescanNow();

    const ScreenshotFolders& folders() const { return folders_; }
    const QSet<QString>& systemCapturePaths() const { return systemCapturePaths_; }
    const QSet<QString>& knownFilePaths() const { return knownFilePaths_; }

    static bool isMovieFile(const QString& path);
    // What a clipboard content holds for us; none for a marked one.
    struct ClipboardCapture {
        QImage image;
        std::optional<QString> filePath;
    };
    // Files of a copied list looked at, in its order; the rest of a long list is left, as each is read here.
    static constexpr int maximumClipboardFilesTried = 8;
    static std::optional<ClipboardCapture> resolveClipboard(const QMimeData& data);
    static QImage readClipboardImage(const QMimeData& data);
    static QImage iconFor(const QString& path);
    // A still of the movie, at 0.5 s, else its start, else 0.1 s; null when none reads.
    static QImage movieThumbnail(const MovieFiles& movies, const QString& path);
    // Tries `attempts` times, 0.8 s apart; blocks, and gives up once `closing` holds a permit.
    static QImage movieThumbnailRetrying(
        const MovieFiles& movies, const QString& path, int attempts, QSemaphore& closing);

private:
    bool isCurrent(std::uint64_t generation) const;
    void recoverAbandonedScreenshots(std::uint64_t generation);
    void primeBaseline();
    void startWatching(std::uint64_t generation);
    void scheduleFallbackScan(std::uint64_t generation);
    void scheduleClipboardCheck(std::uint64_t generation);
    void scheduleEventDrivenScan(std::uint64_t generation);
    void scanAll(std::uint64_t generation);
    void scanForNewScreenshots(std::uint64_t generation);
    void scanTargetFolderForRecordings(std::uint64_t generation);
    // True when the entry was moved and announced.
    bool handleMovieInScreenshotFolder(const QString& path, const QString& name, std::uint64_t generation);
    bool isFileSettled(const QString& path);
    void announceRecording(const QString& path, const QString& name, std::uint64_t generation);
    void announceClipboardMovie(const QString& path, std::uint64_t generation);
    void checkClipboard(std::uint64_t generation);
    void post(std::uint64_t generation, std::function<void()> work);

    Services services_;
    ScreenshotFolders folders_;
    QSet<QString> systemCapturePaths_;
    QSet<QString> knownFilePaths_;
    QHash<QString, qint64> pendingFileSizes_;
    std::unique_ptr<FileTreeWatch> watch_;
    DelayedTask fallbackScan_;
    DelayedTask clipboardCheck_;
    DelayedTask eventDrivenScan_;
    qint64 lastClipboardChangeCount_ = 0;
    std::optional<double> suppressUntil_;
    bool isMonitoring_ = false;
    MonitoringLifecycleGeneration generation_;
    // The stills in the making read the movie reader: they end before the service does.
    QSemaphore closing_;
    QThreadPool thumbnails_;
};

} // namespace larkspire
