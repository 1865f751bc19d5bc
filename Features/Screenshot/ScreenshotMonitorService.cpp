/*
 * Turns new files in two folders and new clipboard contents into callbacks on the main thread.
 * Timers and file events lead to the same scans; a set of known paths decides which files are new,
 * and a change count does so for the clipboard. A path enters the set once its case is settled, so
 * a file still being written stays out and is looked at again by the next scan. Results are posted
 * rather than called from inside a scan, and movies first pass through a thread pool for a still.
 * Delayed work carries the generation it was made in and is dropped when a start or stop has
 * advanced it.
 */
#include "ScreenshotMonitorService.h"

#include "ScreenshotFileNaming.h"
#include "ScreenshotImages.h"
#include "ScreenshotSystemOverride.h"

#include "Core/Data/ClipboardConcealment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>

namespace larkspire {

namespace {

// The two polls may run this much late or early, so that the loop wakes once for them and other work due then.
constexpr double fallbackScanInterval = 10.0;
constexpr double fallbackScanTolerance = 3.0;
constexpr double clipboardCheckInterval = 1.0;
constexpr double clipboardCheckTolerance = 0.3;
constexpr double eventDebounce = 0.4;
constexpr double screenshotMaximumAge = 10.0;
constexpr double movieMaximumAge = 15.0;
constexpr double suppressionAfterScreenshot = 1.5;
constexpr int movieFrameAttempts = 5;
constexpr int pendingSizesLimit = 200;
constexpr int iconPixelSize = 256;
constexpr int movieRetryPauseMilliseconds = 800;
const QSize thumbnailBound {800, 800};
const QString clipboardImageName = QStringLiteral("Clipboard Screenshot");

// The comparison is case-sensitive and the suffixes are lower case, so callers must pass a name
// already in lower case.
bool hasSuffix(const QString& lowerName, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes) {
        if (lowerName.endsWith(QLatin1String(suffix))) {
            return true;
        }
    }
    return false;
}

bool isScreenshotName(const QString& lowerName)
{
    return hasSuffix(lowerName, {".png", ".jpg", ".jpeg", ".heic", ".tiff", ".gif", ".pdf", ".bmp"});
}

// 2500 ms gives 2.5. A time ahead of the clock gives a negative age, which the age checks take as
// young.
double secondsSince(const QDateTime& modified, const QDateTime& now)
{
    return modified.msecsTo(now) / 1000.0;
}

// The folder's non-hidden direct entries, in the order the folder lists them.
template <typename Visit> void forEachEntry(const QString& folder, Visit visit)
{
    // System lets in entries such as sockets and broken links; the scans sort these out with
    // isRegularFile. The visitor ends the walk by returning false.
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (!visit(entries.filePath(), entries.fileName())) {
            return;
        }
    }
}

bool isRegularFile(const QFileInfo& info)
{
    // exists() and isFile() follow a link to its target, so links need a test of their own.
    return info.exists() && info.isFile() && !info.isSymLink();
}

} // namespace

// The parameter is moved into services_ first, so the members after it must read from services_,
// not from the parameter. What the clipboard holds at this point counts as seen.
ScreenshotMonitorService::ScreenshotMonitorService(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      folders_(services_.defaults, services_.systemSettings),
      lastClipboardChangeCount_(services_.pasteboard.changeCount())
{
}

// The order matters. Stopping makes posted work void, the permit then wakes stills that wait
// between two attempts, and the wait keeps closing_ and the movie reader alive until the last task
// has ended. Results queued in the meantime go away with the object.
ScreenshotMonitorService::~ScreenshotMonitorService()
{
    stopMonitoring();
    closing_.release();
    thumbnails_.waitForDone();
}

bool ScreenshotMonitorService::isCurrent(std::uint64_t generation) const
{
    // Both parts are needed: stopping advances the number too, so the current number alone would
    // not tell that monitoring is on.
    return isMonitoring_ && generation_.isCurrent(generation);
}

void ScreenshotMonitorService::startMonitoring(bool disableSystemThumbnail)
{
    // A second start changes nothing, not even the thumbnail setting it asks for; stop first to
    // apply another value.
    if (isMonitoring_) {
        return;
    }
    const std::uint64_t generation = generation_.advance();
    isMonitoring_ = true;
    // The system settings are put in order before any folder is listed. The baseline then comes
    // before the watch and the timers, so that no scan can take a file that was already there for
    // a new one.
    services_.systemOverride.repairStrandedLocation();
    services_.systemOverride.overrideAtStart(disableSystemThumbnail);
    recoverAbandonedScreenshots(generation);
    primeBaseline();
    startWatching(generation);
    scheduleFallbackScan(generation);
    scheduleClipboardCheck(generation);
}

void ScreenshotMonitorService::stopMonitoring()
{
    // Advanced even when monitoring is off, so a stop voids whatever is still queued. The known
    // paths stay, and a later start does not announce those files again.
    generation_.advance();
    eventDrivenScan_.cancel();
    pendingFileSizes_.clear();
    if (!isMonitoring_) {
        return;
    }
    isMonitoring_ = false;
    fallbackScan_.cancel();
    clipboardCheck_.cancel();
    watch_.reset();
    services_.systemOverride.restoreThumbnail();
}

// Only checkClipboard heeds the end time; folder scans go on. Each call sets the end anew, counted
// from now.
void ScreenshotMonitorService::suppressMonitoring(double seconds)
{
    suppressUntil_ = services_.scheduler.now() + seconds;
    takeClipboardAsSeen();
}

void ScreenshotMonitorService::markFileAsKnown(const QString& path)
{
    // Paths are compared as plain strings with those the folder walk yields, so the caller must
    // spell the path as the walk does, folder first and not otherwise normalised.
    knownFilePaths_.insert(path);
}

void ScreenshotMonitorService::takeClipboardAsSeen()
{
    lastClipboardChangeCount_ = services_.pasteboard.changeCount();
}

void ScreenshotMonitorService::rescanNow()
{
    if (isMonitoring_) {
        scanAll(generation_.current);
    }
}

void ScreenshotMonitorService::post(std::uint64_t generation, std::function<void()> work)
{
    // The check is made when the work runs, not when it is posted. This is what lets the callers
    // capture a plain `this`: the work is not entered once the service is gone or its period is
    // over.
    services_.scheduler.post([weak = QPointer(this), generation, work = std::move(work)] {
        if (weak && weak->isCurrent(generation)) {
            work();
        }
    });
}

void ScreenshotMonitorService::recoverAbandonedScreenshots(std::uint64_t generation)
{
    forEachEntry(ScreenshotFolders::rawStagingFolder(), [&](const QString& path, const QString& name) {
        // Unlike the scan of the screenshot folder, this takes .webp, and asks for neither a young
        // file nor a capture marker.
        if (!hasSuffix(name.toLower(), {".png", ".jpg", ".jpeg", ".heic", ".webp"})
            || name.startsWith(QLatin1String("Provider-")) || !isRegularFile(QFileInfo(path))) {
            return true;
        }
        // Marked before the image is read, so a file that turns out unreadable or blank is settled
        // as well.
        knownFilePaths_.insert(path);
        QImage image = ScreenshotImages::read(path);
        if (ScreenshotImages::isValidPreviewImage(image) && ScreenshotImages::isMeaningfulImage(image)) {
            post(generation, [this, capture = ScreenshotCapture {std::move(image), path, name}] {
                if (onScreenshotCaptured) {
                    onScreenshotCaptured(capture);
                }
            });
        }
        return true;
    });
}

// Subfolders and files of other kinds are taken in too. When both folders are the same one it is
// listed twice, which the set absorbs.
void ScreenshotMonitorService::primeBaseline()
{
    for (const QString& folder : {folders_.systemScreenshotFolder(), folders_.recordingTargetFolder()}) {
        forEachEntry(folder, [this](const QString& path, const QString&) {
            knownFilePaths_.insert(path);
            return true;
        });
    }
}

void ScreenshotMonitorService::startWatching(std::uint64_t generation)
{
    // The old watch ends before the new one is made, so the two do not overlap.
    watch_.reset();
    QStringList folders {folders_.systemScreenshotFolder()};
    if (const QString recordings = folders_.recordingTargetFolder(); recordings != folders.first()) {
        folders.append(recordings);
    }
    // The batch comes from the watch's own thread.
    watch_ = services_.watching.watch(folders, [weak = QPointer(this), generation](const QStringList&) {
        // The callback touches no member on the watch's thread; it only queues a call to the main
        // thread, where the generation is checked.
        QMetaObject::invokeMethod(
            weak.data(),
            [weak, generation] {
                if (weak) {
                    weak->scheduleEventDrivenScan(generation);
                }
            },
            Qt::QueuedConnection);
    });
}

// Each task runs once and arms the next after its scan, so the interval counts from the end of a
// scan and two scans cannot pile up. A task of an earlier generation arms nothing, which ends its
// chain.
void ScreenshotMonitorService::scheduleFallbackScan(std::uint64_t generation)
{
    fallbackScan_ = services_.scheduler.scheduleWithTolerance(
        fallbackScanInterval, fallbackScanTolerance, [weak = QPointer(this), generation] {
            if (weak && weak->isCurrent(generation)) {
                weak->scanAll(generation);
                weak->scheduleFallbackScan(generation);
            }
        });
}

void ScreenshotMonitorService::scheduleClipboardCheck(std::uint64_t generation)
{
    clipboardCheck_ = services_.scheduler.scheduleWithTolerance(
        clipboardCheckInterval, clipboardCheckTolerance, [weak = QPointer(this), generation] {
            if (weak && weak->isCurrent(generation)) {
                weak->checkClipboard(generation);
                weak->scheduleClipboardCheck(generation);
            }
        });
}

void ScreenshotMonitorService::scheduleEventDrivenScan(std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    // Each batch puts a new task in the place of the stored one, so a burst of file events leads
    // to one scan rather than one per batch.
    eventDrivenScan_ = services_.scheduler.schedule(eventDebounce, [weak = QPointer(this), generation] {
        if (weak && weak->isCurrent(generation)) {
            weak->scanAll(generation);
        }
    });
}

// Screenshots come first: a movie moved by that scan is already known under its new path when the
// recording folder is walked.
void ScreenshotMonitorService::scanAll(std::uint64_t generation)
{
    scanForNewScreenshots(generation);
    scanTargetFolderForRecordings(generation);
}

// An entry meets one of three ends. One that is too old or of the wrong kind becomes known and is
// not looked at again; one without a marker or a readable image stays unknown and is retried until
// it is 10 s old; a good one is announced and ends the scan.
void ScreenshotMonitorService::scanForNewScreenshots(std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    const QString folder = folders_.systemScreenshotFolder();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    forEachEntry(folder, [&](const QString& path, const QString& name) {
        if (knownFilePaths_.contains(path)) {
            return true;
        }
        const QString lowerName = name.toLower();
        // Movies are sorted out before the checks below, which would mark them as known for not
        // having an image suffix.
        if (isMovieFile(lowerName)) {
            handleMovieInScreenshotFolder(path, name, generation);
            return true;
        }
        const QFileInfo info(path);
        const QDateTime modified = info.lastModified();
        if (!isRegularFile(info) || !modified.isValid() || secondsSince(modified, now) >= screenshotMaximumAge
            || !isScreenshotName(lowerName)) {
            knownFilePaths_.insert(path);
            return true;
        }
        // The marker may come after the file itself, so its absence does not settle the matter.
        if (!folders_.hasCaptureMarker(path)) {
            return true;
        }
        // A file still being written may not decode yet; it is left unknown for the next scan.
        QImage image = ScreenshotImages::read(path);
        if (!ScreenshotImages::isValidPreviewImage(image) || !ScreenshotImages::isMeaningfulImage(image)) {
            return true;
        }
        knownFilePaths_.insert(path);
        systemCapturePaths_.insert(ScreenshotFolders::standardised(path));
        // A clipboard change within the next 1.5 s is passed over, so a copy of the same shot put
        // there does not show up as a second capture.
        suppressMonitoring(suppressionAfterScreenshot);
        post(generation, [this, capture = ScreenshotCapture {std::move(image), path, name}] {
            if (onScreenshotCaptured) {
                onScreenshotCaptured(capture);
            }
        });
        // Further new files stay unknown and get their turn in later scans, while they are young
        // enough.
        return false;
    });
}

bool ScreenshotMonitorService::handleMovieInScreenshotFolder(
    const QString& path, const QString& name, std::uint64_t generation)
{
    const QString recordings = folders_.recordingTargetFolder();
    // With one folder for both there is nothing to move, and scanTargetFolderForRecordings
    // announces the movie where it lies. Leaving here also keeps isFileSettled from being asked
    // twice about one file in the same scan.
    if (ScreenshotFolders::standardised(recordings)
        == ScreenshotFolders::standardised(folders_.systemScreenshotFolder())) {
        return false;
    }
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool isYoung = modified.isValid() && secondsSince(modified, now) < movieMaximumAge;
    // Either sign is enough: the marker, or a name that begins this way in any case.
    const bool isRecording
        = folders_.hasCaptureMarker(path) || name.toLower().startsWith(QLatin1String("screen recording"));
    if (isRegularFile(info) && isYoung && isRecording) {
        if (!isFileSettled(path)) {
            return false;
        }
        QDir().mkpath(recordings);
        const QString destination = ScreenshotFileNaming::uniquePath(recordings + u'/' + name);
        // After a failed move the path stays unknown, so a later scan tries again, once the size
        // has been found steady anew.
        if (!QFile::rename(path, destination)) {
            return false;
        }
        knownFilePaths_.insert(path);
        // The new path must be known before the recording folder is scanned, or the movie would be
        // announced twice.
        knownFilePaths_.insert(destination);
        announceRecording(destination, name, generation);
        return true;
    }
    // A young movie without either sign stays unknown, since its marker may still come; at 15 s it
    // is given up.
    if (modified.isValid() && !isYoung) {
        knownFilePaths_.insert(path);
    }
    return false;
}

void ScreenshotMonitorService::scanTargetFolderForRecordings(std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    const QString folder = folders_.recordingTargetFolder();
    // Raw files waiting in the staging folder must not be taken for finished recordings.
    if (ScreenshotFolders::standardised(folder)
        == ScreenshotFolders::standardised(ScreenshotFolders::rawStagingFolder())) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    forEachEntry(folder, [&](const QString& path, const QString& name) {
        // isMovieFile lowers the case itself. Files of other kinds are passed over without being
        // marked as known.
        if (knownFilePaths_.contains(path) || !isMovieFile(name)) {
            return true;
        }
        const QFileInfo info(path);
        const QDateTime modified = info.lastModified();
        if (!isRegularFile(info) || !modified.isValid() || secondsSince(modified, now) >= movieMaximumAge) {
            knownFilePaths_.insert(path);
            return true;
        }
        if (!isFileSettled(path)) {
            return true;
        }
        // Opening is a trial only: a file that cannot be read yet is left for a later scan.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return true;
        }
        file.close();
        knownFilePaths_.insert(path);
        announceRecording(path, name, generation);
        // Unlike the screenshot scan, the walk goes on, so several recordings may be announced in
        // one scan.
        return true;
    });
}

// A file counts as settled when two looks in a row find the same size. Sizes of 4096, 8192 and
// 8192 give false, false and true. The entry is dropped on true, so a caller that then fails to
// use the file starts again with two looks.
bool ScreenshotMonitorService::isFileSettled(const QString& path)
{
    // Files that vanish while pending leave their entries behind. Clearing at more than 200 bounds
    // the map, at the price of one more look for the files still waiting.
    if (pendingFileSizes_.size() > pendingSizesLimit) {
        pendingFileSizes_.clear();
    }
    const qint64 size = std::max<qint64>(QFileInfo(path).size(), 0);
    if (const auto known = pendingFileSizes_.constFind(path); known != pendingFileSizes_.constEnd() && *known == size) {
        pendingFileSizes_.remove(path);
        return true;
    }
    pendingFileSizes_.insert(path, size);
    return false;
}

void ScreenshotMonitorService::announceRecording(const QString& path, const QString& name, std::uint64_t generation)
{
    // The capture list is evaluated here, so the movie reader is fetched on the calling thread.
    // The task holds plain pointers to it and to closing_, which the destructor's wait keeps
    // valid.
    thumbnails_.start(
        [weak = QPointer(this), movies = &services_.movies(), closing = &closing_, path, name, generation] {
            QImage thumbnail = movieThumbnailRetrying(*movies, path, movieFrameAttempts, *closing);
            QMetaObject::invokeMethod(
                weak.data(),
                [weak, path, name, generation, thumbnail = std::move(thumbnail)] {
                    ScreenshotMonitorService* service = weak.data();
                    if (service == nullptr || !service->isCurrent(generation) || !service->onScreenRecordingCaptured) {
                        return;
                    }
                    // The icon is made here and not on the pool, because QIcon and QPixmap belong
                    // to the GUI thread.
                    service->onScreenRecordingCaptured(path, thumbnail.isNull() ? iconFor(path) : thumbnail, name);
                },
                Qt::QueuedConnection);
        });
}

void ScreenshotMonitorService::announceClipboardMovie(const QString& path, std::uint64_t generation)
{
    thumbnails_.start([weak = QPointer(this), movies = &services_.movies(), closing = &closing_, path, generation] {
        QImage thumbnail = movieThumbnailRetrying(*movies, path, movieFrameAttempts, *closing);
        QMetaObject::invokeMethod(
            weak.data(),
            [weak, path, generation, thumbnail = std::move(thumbnail)] {
                // Monitoring may have stopped or started anew while the still was made, so the
                // generation is checked again on arrival.
                ScreenshotMonitorService* service = weak.data();
                if (service == nullptr || !service->isCurrent(generation) || !service->onClipboardCaptured) {
                    return;
                }
                service->onClipboardCaptured(
                    {thumbnail.isNull() ? iconFor(path) : thumbnail, path, QFileInfo(path).fileName()});
            },
            Qt::QueuedConnection);
    });
}

QImage ScreenshotMonitorService::movieThumbnail(const MovieFiles& movies, const QString& path)
{
    for (const double seconds : {0.5, 0.0, 0.1}) {
        if (QImage frame = movies.frame(path, seconds, thumbnailBound); !frame.isNull()) {
            return frame;
        }
    }
    return {};
}

QImage ScreenshotMonitorService::movieThumbnailRetrying(
    const MovieFiles& movies, const QString& path, int attempts, QSemaphore& closing)
{
    // At least one attempt is made, even for a count of zero or less. Five attempts have four
    // pauses between them, 3.2 s in all besides the reading.
    for (int attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
        // The semaphore serves as a pause that can be cut short: running into the timeout means
        // carry on, getting the permit means the service is closing.
        if (attempt > 0 && closing.tryAcquire(1, movieRetryPauseMilliseconds)) {
            // Left for the other stills in the making.
            closing.release();
            return {};
        }
        if (QImage image = movieThumbnail(movies, path); ScreenshotImages::isValidPreviewImage(image)) {
            return image;
        }
    }
    return {};
}

QImage ScreenshotMonitorService::iconFor(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // The icon of the exact type is preferred, then that of its general kind. A theme with neither
    // gives a null image, which callers must expect.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return icon.isNull() ? QImage() : icon.pixmap(iconPixelSize).toImage();
}

// Goes by the name alone; whether the path is a regular file is for the caller to check.
bool ScreenshotMonitorService::isMovieFile(const QString& path)
{
    return hasSuffix(path.toLower(), {".mov", ".mp4", ".m4v"});
}

void ScreenshotMonitorService::checkClipboard(std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (suppressUntil_ && services_.scheduler.now() < *suppressUntil_) {
        // The count moves along during the pause, so a change made in it is dropped for good and
        // does not surface when the pause ends.
        takeClipboardAsSeen();
        return;
    }
    const qint64 count = services_.pasteboard.changeCount();
    if (count == lastClipboardChangeCount_) {
        return;
    }
    // Stored before the content is examined, so content that yields nothing is examined once and
    // not every second.
    lastClipboardChangeCount_ = count;
    const QMimeData* data = services_.pasteboard.contents();
    if (!data) {
        return;
    }
    std::optional<ClipboardCapture> capture = resolveClipboard(*data);
    if (!capture) {
        return;
    }
    if (!capture->filePath) {
        post(generation, [this, image = std::move(capture->image)] {
            if (onClipboardCaptured) {
                onClipboardCaptured({image, std::nullopt, clipboardImageName});
            }
        });
        return;
    }
    const QString path = *capture->filePath;
    // A movie comes with an empty image; its still is made on the pool, as reading frames here
    // would hold up the main thread.
    if (isMovieFile(path)) {
        announceClipboardMovie(path, generation);
        return;
    }
    post(generation, [this, image = std::move(capture->image), path] {
        if (onClipboardCaptured) {
            onClipboardCaptured({image, path, QFileInfo(path).fileName()});
        }
    });
}

std::optional<ScreenshotMonitorService::ClipboardCapture> ScreenshotMonitorService::resolveClipboard(
    const QMimeData& data)
{
    // Tested before any file or image data is read, so marked content is left untouched.
    if (ClipboardConcealment::isMarked(data)) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data.hasUrls() ? data.urls() : QList<QUrl>();
    // Once there are URLs they alone decide: if no file fits, image data offered beside them is
    // not used.
    if (!urls.isEmpty()) {
        int tried = 0;
        for (const QUrl& url : urls) {
            if (!url.isLocalFile()) {
                continue;
            }
            // Only local files count, also those that then prove unusable. Web links are skipped
            // without counting, and the ninth local file ends the search.
            if (++tried > maximumClipboardFilesTried) {
                break;
            }
            const QString path = url.toLocalFile();
            if (!isRegularFile(QFileInfo(path))) {
                continue;
            }
            if (isMovieFile(path)) {
                return ClipboardCapture {{}, path};
            }
            // A copied file needs only a valid image; the test for a meaningful one applies to
            // bare image data.
            if (QImage image = ScreenshotImages::read(path); ScreenshotImages::isValidPreviewImage(image)) {
                return ClipboardCapture {std::move(image), path};
            }
        }
        return std::nullopt;
    }
    QImage image = readClipboardImage(data);
    if (image.isNull()) {
        return std::nullopt;
    }
    return ClipboardCapture {std::move(image), std::nullopt};
}

QImage ScreenshotMonitorService::readClipboardImage(const QMimeData& data)
{
    // TIFF and PNG are tried first, then the other formats Qt can read, without repeats.
    QStringList candidates {QStringLiteral("image/tiff"), QStringLiteral("image/png")};
    for (const QByteArray& type : QImageReader::supportedMimeTypes()) {
        if (const QString name = QString::fromLatin1(type); !candidates.contains(name)) {
            candidates.append(name);
        }
    }
    for (const QString& type : candidates) {
        if (!data.hasFormat(type)) {
            continue;
        }
        QImage image = ScreenshotImages::decode(data.data(type));
        if (!ScreenshotImages::isValidPreviewImage(image)) {
            continue;
        }
        // The first format that decodes settles the result. A picture without meaning ends the
        // search, since the other formats are taken to hold the same one.
        return ScreenshotImages::isMeaningfulImage(image) ? image : QImage();
    }
    return {};
}

} // namespace larkspire
