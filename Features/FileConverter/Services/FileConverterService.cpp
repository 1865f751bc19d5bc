/*
 * Classifies files, chooses output formats and paths, and runs each conversion on its own thread.
 * convert() settles the output path on the main thread, adds an entry to running_ and starts a
 * worker, which converts into a staging folder and moves the result into place. The worker never
 * touches running_: it posts its outcome to the main thread, where finish() joins the thread,
 * removes the entry and calls the completion. Because workers use the service's image encoder, the
 * destructor cancels and joins them before the members go away.
 */
#include "Features/FileConverter/Services/FileConverterService.h"

#include "Features/FileConverter/Services/FileConverterArchiver.h"
#include "Features/FileConverter/Services/FileConverterMediaTranscoder.h"
#include "Features/FileConverter/Services/FileConverterOutputNaming.h"
#include "Features/FileConverter/Services/FileConverterStagingFolder.h"
#include "Foundation/Logging.h"
#include "Foundation/MainThread.h"
#include "Platform/SaveLocationChooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

namespace larkspire {

LARKSPIRE_LOGGER(lcFileConverter, "larkspire.feature.fileconverter")

namespace {

using Format = FileConverterOutputFormat;
using Kind = FileConverterMediaKind;

// Entries are lower case, as mediaKind() lowers the suffix before looking it up. PDF is listed
// here, so it counts as an image although its MIME type is not under "image/".
const QSet<QString>& imageInputExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("jpe"), QStringLiteral("jfif"), QStringLiteral("heic"), QStringLiteral("webp"),
        QStringLiteral("avif"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("pdf")};
    return extensions;
}

const QSet<QString>& videoInputExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
        QStringLiteral("qt"), QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("avi"),
        QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("wmv"), QStringLiteral("flv")};
    return extensions;
}

const QSet<QString>& audioInputExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("m4r"),
        QStringLiteral("aac"), QStringLiteral("adts"), QStringLiteral("wav"), QStringLiteral("wave"),
        QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("flac"), QStringLiteral("ogg"),
        QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("wma")};
    return extensions;
}

// Audio files the desktop's MIME database has no type for, where other systems type them as audio.
const QSet<QString>& untypedAudioExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("caf")};
    return extensions;
}

// Only the last suffix is compared, so "backup.tar.gz" matches through "gz".
const QSet<QString>& archiveInputExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("tgz"),
        QStringLiteral("gz"), QStringLiteral("rar"), QStringLiteral("7z")};
    return extensions;
}

// Whether the name's type, or a type it derives from, is "<top>/…".
bool conformsTo(const QMimeType& type, const QString& top)
{
    // The default type, application/octet-stream, only says that nothing matched, so it counts as
    // no answer.
    if (!type.isValid() || type.isDefault()) {
        return false;
    }
    // The slash keeps the match to the whole top-level name, so a type that merely begins with the
    // same letters does not pass.
    const QString prefix = top + u'/';
    if (type.name().startsWith(prefix)) {
        return true;
    }
    const QStringList ancestors = type.allAncestors();
    return std::any_of(
        ancestors.begin(), ancestors.end(), [&prefix](const QString& name) { return name.startsWith(prefix); });
}

// The MIME types Qt's image readers take, asked once: listing them reads every image plugin's metadata.
const QSet<QString>& readableImageTypes()
{
    static const QSet<QString> types = [] {
        QSet<QString> names;
        for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
            names.insert(QString::fromLatin1(name));
        }
        return names;
    }();
    return types;
}

// Whether one of Qt's image readers lists the type, by its name or an alias.
bool isReadableImage(const QMimeType& type)
{
    // The MIME database and an image plugin may use different names for one format, so the aliases
    // are compared too.
    const QStringList names = QStringList(type.name()) + type.aliases();
    return std::any_of(
        names.begin(), names.end(), [](const QString& name) { return readableImageTypes().contains(name); });
}

// Whether the file opens as an image. The signature in its first bytes names the common images; the MIME
// database's look at the whole head answers for most other files; only content it cannot name, or an image
// type no reader lists, goes to Qt's own probe, which reads every image plugin's metadata again on each call.
bool readsAsImage(const QFileInfo& info, const QMimeDatabase& database)
{
    // Only a plain file is read: a pipe or device could block or never end. Unbuffered, the signature
    // costs a read of its own bytes only.
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    constexpr qint64 signatureBytes = 16;
    // peek leaves the read position at the start, so the fuller check below still sees the file
    // from its first byte.
    if (isReadableImage(database.mimeTypeForData(file.peek(signatureBytes)))) {
        return true;
    }
    const QMimeType content = database.mimeTypeForData(&file);
    if (content.isValid() && !content.isDefault()) {
        // Content recognised as something else, such as plain text, ends the search here and
        // spares the costly probe below.
        if (!conformsTo(content, QStringLiteral("image"))) {
            return false;
        }
        if (isReadableImage(content)) {
            return true;
        }
    }
    return QImageReader(info.filePath()).canRead();
}

// The path with its links resolved; for a file not there yet, its folder's resolved path and its name.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) {
        return canonical;
    }
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
}

// The longest name a file may have.
constexpr qsizetype nameMaxBytes = 255;

// The work of one conversion after its output is settled; runs on the conversion's own thread.
// Only a file there when the output was settled is replaced; one that appears later is left alone.
QUrl convertAndPlace(const FileConverterImageEncoder& imageEncoder, const FileConverterItem& item, Format format,
    const FileConverterConversionOptions& options, const QString& outputPath, bool outputExisted,
    FileConverterCancellation& cancellation)
{
    const QString sourcePath = item.url.toLocalFile();
    // Staging is set up from the output path, and the converters are handed only the staged path.
    // The destination itself is touched in the last step alone.
    const FileConverterStagingFolder staging(outputPath);
    const QString& staged = staging.stagedPath();
    const Kind group = formatGroup(format);
    // Archives are tested first because they accept an item of any kind, folders included. Every
    // other format group must equal the item's own kind, so a video item asked for an audio format
    // ends in formatNotAvailable.
    if (group == Kind::archive) {
        FileConverterArchiver::convertArchive(sourcePath, item.isDirectory, format, staged, cancellation);
    } else if (group != item.mediaKind) {
        throw FileConverterError::formatNotAvailable(format);
    } else if (group == Kind::image) {
        // Not interrupted by a cancellation: it is seen once the image is written.
        imageEncoder.encodeImage(sourcePath, staged, FileConverterImageEncoder::encoding(format, options));
    } else if (group == Kind::video) {
        FileConverterMediaTranscoder::convertVideo(sourcePath, format, staged, options, cancellation);
    } else {
        FileConverterMediaTranscoder::convertAudio(sourcePath, format, staged, options, cancellation);
    }
    // The last point where a cancellation takes effect; one that comes after this check no longer
    // stops the file from being placed.
    if (cancellation.isCancelled()) {
        throw FileConverterError::cancellation();
    }
    staging.place(outputPath, outputExisted);
    return QUrl::fromLocalFile(outputPath);
}

} // namespace

// One conversion in progress. Entries are held by pointer, so the address given to the worker
// stays valid until finish() erases the entry.
struct FileConverterService::Running {
    std::shared_ptr<FileConverterTask> task;
    Completion done;
    std::thread thread;
};

FileConverterService::FileConverterService(
    SaveLocationChooser& saveLocations, const ImageCodecs& imageCodecs, QObject* parent)
    : QObject(parent), saveLocations_(saveLocations), imageEncoder_(imageCodecs)
{
}

FileConverterService::~FileConverterService()
{
    // All tasks are cancelled before the first join. Cancelling and joining one at a time would
    // let the later conversions work on while the earlier ones are waited for.
    for (const auto& running : running_) {
        running->task->cancel();
    }
    waitUntilIdle();
}

std::shared_ptr<FileConverterTask> FileConverterService::convert(const FileConverterItem& item,
    FileConverterOutputFormat format, const FileConverterConversionOptions& options, Completion done)
{
    auto task = std::make_shared<FileConverterTask>();
    QString outputPath;
    try {
        outputPath = preparedOutputURL(item.url, format, options).toLocalFile();
    } catch (const FileConverterError& error) {
        // Posted instead of called directly, so the completion never runs inside convert(), even
        // when the path is refused. The returned task then has no thread behind it.
        postToMainThread(this, [done, error] { done(error); });
        return task;
    }
    // Recorded before the worker starts, so a file that turns up during the conversion is not
    // taken for one that may be replaced.
    const bool outputExisted = FileConverterOutputNaming::exists(outputPath);
    running_.push_back(std::make_unique<Running>(Running {task, std::move(done), {}}));
    Running* running = running_.back().get();
    // The worker only passes the `running` pointer along and never reads through it. finish() is
    // posted to this same main thread, so it cannot run before the thread member has been
    // assigned.
    running->thread = std::thread([this, running, item, format, options, outputPath, outputExisted, task] {
        Outcome outcome = FileConverterError::cancellation();
        try {
            outcome = convertAndPlace(
                imageEncoder_, item, format, options, outputPath, outputExisted, task->cancellation());
        } catch (const FileConverterError& error) {
            outcome = error;
        } catch (const std::bad_alloc&) {
            // An exception that leaves a thread's function terminates the program, so running out
            // of memory is turned into an ordinary outcome.
            outcome = FileConverterError::system(ENOMEM, QStringLiteral("Could not convert this file"));
        }
        postToMainThread(this, [this, running, outcome] { finish(running, outcome); });
    });
    return task;
}

// Main thread only, since it changes running_ without a lock. The pointer is compared with the
// list's entries before anything is read through it.
void FileConverterService::finish(Running* running, const Outcome& outcome)
{
    const auto found = std::find_if(
        running_.begin(), running_.end(), [running](const auto& entry) { return entry.get() == running; });
    if (found == running_.end()) {
        return;
    }
    // Moved out first, because erasing the entry destroys its copy of the completion.
    const Completion done = std::move(running->done);
    // The thread may have been joined already by waitUntilIdle(). Otherwise the wait is short, as
    // posting this call was the worker's last step.
    if (running->thread.joinable()) {
        running->thread.join();
    }
    running_.erase(found);
    // A cancellation is an expected end and is not logged; other errors are logged by code alone.
    if (const auto* error = std::get_if<FileConverterError>(&outcome); error && !error->isCancellation()) {
        qCWarning(lcFileConverter) << "conversion failed, code" << error->code();
    }
    // Called last, when the entry is gone and no member is used afterwards, so the completion may
    // start another conversion.
    done(outcome);
}

// Joins the threads but leaves their entries in the list. The completions are still pending when
// this returns and run once the main thread handles the posted finish() calls.
void FileConverterService::waitUntilIdle()
{
    for (const auto& running : running_) {
        if (running->thread.joinable()) {
            running->thread.join();
        }
    }
}

// The checks run from cheap to costly: the name's extension and MIME type first, and the file's
// content only when neither decides. The order also settles overlaps, so an archive extension wins
// over whatever type the MIME database gives.
FileConverterMediaKind FileConverterService::mediaKind(const QUrl& url, bool isDirectory) const
{
    if (isDirectory) {
        return Kind::generic;
    }
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (archiveInputExtensions().contains(extension)) {
        return Kind::archive;
    }
    if (conformsTo(type, QStringLiteral("image")) || imageInputExtensions().contains(extension)) {
        return Kind::image;
    }
    if (conformsTo(type, QStringLiteral("video")) || videoInputExtensions().contains(extension)) {
        return Kind::video;
    }
    if (conformsTo(type, QStringLiteral("audio")) || audioInputExtensions().contains(extension)
        || untypedAudioExtensions().contains(extension)) {
        return Kind::audio;
    }
    return readsAsImage(info, database) ? Kind::image : Kind::generic;
}

QList<FileConverterOutputFormat> FileConverterService::offeredFormats(
    FileConverterMediaKind kind, bool isDirectory) const
{
    // Only images ask the codecs, which load their module.
    return formatsFor(
        kind, isDirectory, kind == Kind::image ? imageEncoder_.writableTypeIdentifiers() : QSet<QString>());
}

FileConverterOutputFormat FileConverterService::defaultFormat(const FileConverterItem& item) const
{
    const QString extension = item.fileExtension.toLower();
    const QList<Format> formats = offeredFormats(item.mediaKind, item.isDirectory);
    // Takes the first format whose own extensions do not include the item's. An item with
    // extension "PNG" is compared as "png", so the PNG format is passed over and the next one in
    // the list is chosen.
    const auto first = std::find_if(formats.begin(), formats.end(),
        [&extension](Format format) { return !filenameExtensions(format).contains(extension); });
    if (first != formats.end()) {
        return *first;
    }
    // Reached when no format is offered or every offered one already has the item's extension.
    // Each kind then falls back to a fixed format, and generic items to zip.
    switch (item.mediaKind) {
    case Kind::image:
        return Format::png;
    case Kind::video:
        return Format::mp4;
    case Kind::audio:
        return Format::m4a;
    case Kind::archive:
        return Format::tar;
    case Kind::generic:
        break;
    }
    return Format::zip;
}

QUrl FileConverterService::preparedOutputURL(
    const QUrl& sourceURL, FileConverterOutputFormat format, const FileConverterConversionOptions& options)
{
    // Cleaning drops a trailing slash. Without that, "/a/photos/" would give "/a/photos" as its
    // folder and the output would land inside the source; cleaned, the folder is "/a".
    const QString sourcePath = QDir::cleanPath(sourceURL.toLocalFile());
    QString folder = QFileInfo(sourcePath).path();
    if (options.outputLocation == FileConverterOutputLocation::downloads) {
        // With no downloads folder known, the output stays beside the source.
        const QStringList downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
        if (!downloads.isEmpty()) {
            folder = downloads.first();
        }
    }
    const QString candidate
        = folder + u'/' + FileConverterOutputNaming::proposedName(sourcePath, options.filenameSuffix, format);
    QString outputPath = candidate;
    // Asking every time takes precedence over existingFileBehavior, which matters only when the
    // candidate's name is taken.
    if (options.outputLocation == FileConverterOutputLocation::askEveryTime) {
        outputPath = askForOutputPath(candidate);
    } else if (FileConverterOutputNaming::exists(candidate)) {
        switch (options.existingFileBehavior) {
        case FileConverterExistingFileBehavior::createUniqueName:
            outputPath = FileConverterOutputNaming::uniquePath(candidate, format);
            break;
        // The candidate is kept as it is; the existing file stays until the finished output is
        // moved over it.
        case FileConverterExistingFileBehavior::replace:
            break;
        case FileConverterExistingFileBehavior::ask:
            outputPath = askForOutputPath(candidate);
            break;
        }
    }
    // Resolved paths are compared because the chosen output may be a link to the source, or reach
    // it through a linked folder, and a plain text comparison would miss that.
    if (resolvedPath(outputPath) == resolvedPath(sourcePath)) {
        throw FileConverterError::outputIsSource();
    }
    // The limit counts encoded bytes, not characters: 130 Cyrillic letters take 260 bytes in UTF-8
    // and are refused. Checking now fails before any conversion work is done.
    if (QFile::encodeName(QFileInfo(outputPath).fileName()).size() > nameMaxBytes) {
        throw FileConverterError::system(ENAMETOOLONG, QStringLiteral("Could not name the converted file"));
    }
    return QUrl::fromLocalFile(outputPath);
}

QString FileConverterService::askForOutputPath(const QString& proposedPath)
{
    const QFileInfo proposed(proposedPath);
    SaveLocationChooser::Request request;
    request.suggestedName = proposed.fileName();
    request.title = QStringLiteral("Choose where to save the converted file.");
    request.folder = proposed.path();
    request.acceptLabel = QStringLiteral("Convert");
    // Any name and extension the person gives.
    request.nameFilter.clear();
    request.defaultSuffix.clear();
    const std::optional<QString> chosen = saveLocations_.runModal(request);
    // A dismissed dialog and an empty answer are treated alike. The error travels through
    // preparedOutputURL() to convert(), which reports it to the completion without starting a
    // thread.
    if (!chosen || chosen->isEmpty()) {
        throw FileConverterError::saveCancelled();
    }
    return QDir::cleanPath(*chosen);
}

} // namespace larkspire
