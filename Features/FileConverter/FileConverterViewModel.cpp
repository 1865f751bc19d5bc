/*
 * Holds the file or folder to convert, the chosen output format and the status, and runs
 * conversions through the service. A choice goes through setFile(), which replaces the item,
 * selects its default format and returns the status to idle; convert() then moves it to
 * converting, and the outcome to converted or failed. Each request carries an id that must still
 * be the current one when its outcome arrives, so a cancelled or replaced request cannot change
 * the state.
 */
#include "FileConverterViewModel.h"

#include "FileConverterOpenPanelRequest.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterService.h"
#include "Features/FileConverter/Services/FileConverterTask.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/OpenFileChooser.h"
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>

#include <utility>

namespace larkspire {

FileConverterViewModel::FileConverterViewModel(
    FileConverterService& service, OpenFileChooser& openPanel, DesktopWorkspace& workspace, QObject* parent)
    : QObject(parent), service_(service), openPanel_(openPanel), workspace_(workspace)
{
}

FileConverterViewModel::~FileConverterViewModel() = default;

void FileConverterViewModel::setSelectedFormat(FileConverterOutputFormat format)
{
    // exchange() returns the old format, so the signal is sent only on a real change.
    if (std::exchange(selectedFormat_, format) != format) {
        Q_EMIT selectedFormatChanged();
    }
    const FileConverterStatus::Case current = status_.statusCase();
    // A finished result belongs to the former choice, so it is cleared, even when the same format
    // is picked again. A running conversion keeps its status.
    if (current == FileConverterStatus::Case::converted || current == FileConverterStatus::Case::failed) {
        setStatus(FileConverterStatus::idle());
    }
}

QList<FileConverterOutputFormat> FileConverterViewModel::availableFormats() const
{
    if (!item_) {
        // With nothing chosen yet, the formats for an image file are offered.
        return service_.offeredFormats(FileConverterMediaKind::image, false);
    }
    return service_.offeredFormats(item_->mediaKind, item_->isDirectory);
}

void FileConverterViewModel::setOnItemChange(ItemChange onItemChange)
{
    onItemChange_ = std::move(onItemChange);
    if (onItemChange_) {
        // The listener is told the present item at once, even when there is none, so it need not
        // ask for the starting state.
        onItemChange_(item_);
    }
}

void FileConverterViewModel::setFile(const QUrl& url)
{
    // Cleaning also drops a trailing slash, without which a folder's file name would be empty:
    // "/tmp/a/../b/" becomes "/tmp/b". A URL that is not a local file gives an empty path and is
    // refused below.
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        throw FileConverterError::noSuchFile();
    }
    // Cancelled only after the check, so a missing file leaves the current item and its conversion
    // as they were.
    cancelConversion();
    const QUrl standardized = QUrl::fromLocalFile(path);
    const bool isDirectory = file.isDir();
    QString name = file.fileName();
    if (name.isEmpty()) {
        // The root folder: its own name is empty.
        name = QFileInfo(file.absolutePath()).fileName();
    }
    // suffix() takes the part after the last dot: "backup.tar.gz" gives "GZ".
    FileConverterItem chosen {
        .id = QUuid::createUuid(),
        .url = standardized,
        .displayName = name,
        .fileExtension = file.suffix().toUpper(),
        .mediaKind = service_.mediaKind(standardized, isDirectory),
        .isDirectory = isDirectory,
    };
    // The item is set before the format, so whoever reacts to the format change already finds the
    // new item's formats.
    setItem(chosen);
    setSelectedFormat(service_.defaultFormat(chosen));
    // Still needed after the format was set, which leaves a converting status alone. The listener
    // comes last and sees the finished state.
    setStatus(FileConverterStatus::idle());
    if (onItemChange_) {
        onItemChange_(item_);
    }
}

void FileConverterViewModel::convert(const FileConverterConversionOptions& options)
{
    if (!item_ || status_.statusCase() == FileConverterStatus::Case::converting) {
        return;
    }
    // A task can still be held here: a pick that fails during a conversion sets the status to
    // failed without ending the task.
    if (conversionTask_) {
        conversionTask_->cancel();
    }
    const QUuid requestID = QUuid::createUuid();
    // The id and the status are set before the service is called, so an outcome delivered during
    // the call would be matched and not overwritten by converting.
    conversionID_ = requestID;
    setStatus(FileConverterStatus::converting());
    conversionTask_ = service_.convert(*item_, selectedFormat_, options,
        [guard = QPointer(this), requestID](const FileConverterService::Outcome& outcome) {
            if (FileConverterViewModel* self = guard.data()) {
                self->handleConversionResult(outcome, requestID);
            }
        });
}

void FileConverterViewModel::handleConversionResult(
    const FileConverterService::Outcome& outcome, const QUuid& requestID)
{
    const auto* failure = std::get_if<FileConverterError>(&outcome);
    // A cancelled request, or one a newer choice replaced, changes nothing.
    if ((failure != nullptr && failure->isCancellation()) || requestID != conversionID_) {
        return;
    }
    conversionTask_.reset();
    setStatus(failure != nullptr ? FileConverterStatus::failed(failure->message())
                                 : FileConverterStatus::converted(std::get<QUrl>(outcome)));
}

void FileConverterViewModel::chooseFileFromFinder()
{
    openPanel_.begin(
        FileConverterOpenPanelRequest::make(), [guard = QPointer(this)](const std::optional<QString>& path) {
            // No path means no file was chosen, and the state stays as it is.
            if (!guard || !path) {
                return;
            }
            // setFile() throws for a missing file; the error becomes a status here, as an
            // exception must not travel through Qt's event loop.
            try {
                guard->setFile(QUrl::fromLocalFile(*path));
            } catch (const FileConverterError& error) {
                guard->setStatus(FileConverterStatus::failed(error.message()));
            }
        });
}

void FileConverterViewModel::clear()
{
    cancelConversion();
    // The selected format is kept; only the item, the conversion and the status go.
    setItem(std::nullopt);
    setStatus(FileConverterStatus::idle());
    if (onItemChange_) {
        onItemChange_(item_);
    }
}

void FileConverterViewModel::revealConvertedFile()
{
    // Checked here as well, since a click handler made earlier may run after the status has moved
    // on.
    if (status_.statusCase() == FileConverterStatus::Case::converted) {
        workspace_.revealFile(status_.url());
    }
}

void FileConverterViewModel::selectFormat(const QString& format)
{
    // A name that matches no format is ignored.
    if (const std::optional<FileConverterOutputFormat> chosen = fromRawValue<FileConverterOutputFormat>(format)) {
        setSelectedFormat(*chosen);
    }
}

QString FileConverterViewModel::displayName() const
{
    return item_ ? item_->displayName : QString();
}

QString FileConverterViewModel::iconSource() const
{
    if (!item_) {
        return QString();
    }
    static const QMimeDatabase types;
    return ThemeIconImageProvider::fileTypeSource(item_->isDirectory
            ? types.mimeTypeForName(QStringLiteral("inode/directory"))
            : types.mimeTypeForFile(item_->url.toLocalFile()));
}

QString FileConverterViewModel::statusName() const
{
    switch (status_.statusCase()) {
    case FileConverterStatus::Case::idle:
        return QStringLiteral("idle");
    case FileConverterStatus::Case::converting:
        return QStringLiteral("converting");
    case FileConverterStatus::Case::converted:
        return QStringLiteral("converted");
    case FileConverterStatus::Case::failed:
        return QStringLiteral("failed");
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can warn
    // when a new case is not handled.
    return QStringLiteral("idle");
}

QString FileConverterViewModel::selectedFormatName() const
{
    return rawValue(selectedFormat_);
}

QString FileConverterViewModel::selectedFormatTitle() const
{
    return title(selectedFormat_);
}

QVariantList FileConverterViewModel::availableFormatEntries() const
{
    QVariantList entries;
    for (const FileConverterOutputFormat format : availableFormats()) {
        // "format" is the raw value that selectFormat() takes back; "title" is the text to show.
        entries.append(
            QVariantMap {{QStringLiteral("format"), rawValue(format)}, {QStringLiteral("title"), title(format)}});
    }
    return entries;
}

void FileConverterViewModel::cancelConversion()
{
    if (conversionTask_) {
        conversionTask_->cancel();
        conversionTask_.reset();
    }
    // A new id even without a task: an outcome already on its way carries the old one and is
    // dropped in handleConversionResult().
    conversionID_ = QUuid::createUuid();
}

void FileConverterViewModel::setStatus(FileConverterStatus status)
{
    // An equal status sends no signal, so resetting to idle twice is harmless to the views.
    if (status_ == status) {
        return;
    }
    status_ = std::move(status);
    Q_EMIT statusChanged();
}

void FileConverterViewModel::setItem(std::optional<FileConverterItem> item)
{
    item_ = std::move(item);
    // Sent without a comparison, as each choice gets a fresh id and so counts as new even for the
    // same file.
    Q_EMIT itemChanged();
}

} // namespace larkspire
