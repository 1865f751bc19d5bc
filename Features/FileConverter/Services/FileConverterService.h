#pragma once

// Turns one chosen file or folder into a new file of another format: images by the image encoder, audio and
// video by ffmpeg, files and folders into archives by bsdtar, tar and gzip. The output is written into a
// private staging folder (0700) beside its destination and only then moved into place, so a failed or
// cancelled conversion leaves nothing at the destination and an existing file there untouched until it is
// replaced. Where the output goes and what it is called follow the options; the save dialog asks when they
// say so. Lives on the main thread; the work runs on a thread of its own per conversion.
//
//   auto task = service.convert(item, FileConverterOutputFormat::png, options,
//       [](const FileConverterService::Outcome& outcome) { ... });
//   task->cancel();

#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterImageEncoder.h"
#include "Features/FileConverter/Services/FileConverterItem.h"
#include "Features/FileConverter/Services/FileConverterMediaKind.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"
#include "Features/FileConverter/Services/FileConverterTask.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <list>
#include <memory>
#include <thread>
#include <variant>

namespace larkspire {

class ImageCodecs;
class SaveLocationChooser;

class FileConverterService : public QObject {
    Q_OBJECT

public:
    // The written file, or why nothing was written.
    using Outcome = std::variant<QUrl, FileConverterError>;
    // Runs exactly once per conversion, on the main thread on a later turn, while the service exists; a
    // cancelled conversion ends with the cancellation error.
    using Completion = std::function<void(const Outcome& outcome)>;

    // `imageCodecs` reads and writes the image formats Qt lacks.
    FileConverterService(SaveLocationChooser& saveLocations, const ImageCodecs& imageCodecs, QObject* parent = nullptr);
    // Cancels the conversions still running and waits for them; their completions do not run.
    ~FileConverterService() override;

    // Converts `item` into `format`. The output's place is settled first, on the main thread (the save dialog
    // runs modally from here when the options ask for it); the rest runs on a thread of its own.
    std::shared_ptr<FileConverterTask> convert(const FileConverterItem& item, FileConverterOutputFormat format,
        const FileConverterConversionOptions& options, Completion done);

    // A folder is generic; a file by its name's type (shared-mime-info) and extension, else image when Qt can
    // read it as one, else generic.
    FileConverterMediaKind mediaKind(const QUrl& url, bool isDirectory) const;
    // The formats offered for an item of this kind (formatsFor with the image types this computer writes).
    QList<FileConverterOutputFormat> offeredFormats(FileConverterMediaKind kind, bool isDirectory) const;
    // The first offered format the item is not already in.
    FileConverterOutputFormat defaultFormat(const FileConverterItem& item) const;

    // The file a conversion of `sourceURL` writes. Throws FileConverterError: 15 when that is the source
    // itself, 16 when the person dismisses the save dialog, a system error for a name that cannot be a file's.
    QUrl preparedOutputURL(
        const QUrl& sourceURL, FileConverterOutputFormat format, const FileConverterConversionOptions& options);

    // Blocks until every running conversion has finished its work. For tests and shutdown.
    void waitUntilIdle();

private:
    struct Running;

    QString askForOutputPath(const QString& proposedPath);
    void finish(Running* running, const Outcome& outcome);

    SaveLocationChooser& saveLocations_;
    const FileConverterImageEncoder imageEncoder_;
    std::list<std::unique_ptr<Running>> running_;
};

} // namespace larkspire
