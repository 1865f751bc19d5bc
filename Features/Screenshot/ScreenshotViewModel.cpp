/*
 * Turns captures reported by the monitor service into screenshots shown one at a time, and carries
 * out what the user does with the one on show. A capture runs from ingestScreenshot through
 * enqueue to activate; dismiss saves it, and after a short delay the oldest waiting one takes its
 * place. The saved, copied and deleted flags and the save error describe the one on show alone,
 * and activate resets them. Actions that need a file save before they use it, and the save that
 * dismiss then asks for does nothing, because the saved flag is already set.
 */
#include "ScreenshotViewModel.h"

#include "ScreenshotFileNaming.h"
#include "ScreenshotImages.h"
#include "ScreenshotMonitorService.h"

#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace larkspire {

LARKSPIRE_LOGGER(lcScreenshot, "larkspire.feature.screenshot")

namespace {

// Seconds of quiet asked of the monitor service around the program's own file and clipboard
// writes.
constexpr double suppression = 3.0;
// Seconds a dismissed screenshot stays active; in that time the completed ids turn away a second
// dismissal.
constexpr double handOverDelay = 0.35;
constexpr double stagedFileRemovalDelay = 0.5;
constexpr double dragDismissalDelay = 0.15;
constexpr int dragPixmapSize = 160;

// False for no path, a missing file and a folder, so a caller may dereference the path once this
// is true.
bool fileExists(const std::optional<QString>& path)
{
    return path && QFileInfo(*path).isFile();
}

bool hasPngExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

// Encodes in memory. An empty result means the format could not be written, for example TIFF where
// Qt's plugin for it is absent; copyImageToClipboard then leaves that format out.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return QImageWriter(&buffer, format).write(image) ? data : QByteArray();
}

// Writes through a temporary file renamed over the destination; the error text, or none.
std::optional<QString> writePNG(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        // Nothing is renamed over the destination, so a file already there keeps its contents.
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

// Qt looks for the home trash in the data folder and, where that folder is
// missing, puts the file in a trash of the working folder no file manager shows.
void moveToTrash(const QString& path)
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile::moveToTrash(path);
}

} // namespace

ScreenshotViewModel::ScreenshotViewModel(ScreenshotMonitorService& monitorService, Pasteboard& pasteboard,
    DesktopWorkspace& workspace, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      monitorService_(monitorService),
      pasteboard_(pasteboard),
      workspace_(workspace),
      scheduler_(scheduler)
{
    monitorService_.onScreenshotCaptured = [weak = QPointer(this)](const ScreenshotCapture& capture) {
        if (weak) {
            weak->ingestScreenshot(capture, false);
        }
    };
    monitorService_.onClipboardCaptured = [weak = QPointer(this)](const ScreenshotCapture& capture) {
        if (weak) {
            weak->ingestScreenshot(capture, true);
        }
    };
}

ScreenshotViewModel::~ScreenshotViewModel()
{
    // The monitor service has to outlive the view model, since its callbacks are cleared here.
    monitorService_.onScreenshotCaptured = nullptr;
    monitorService_.onClipboardCaptured = nullptr;
}

QString ScreenshotViewModel::screenshotID() const
{
    return activeScreenshot_ ? activeScreenshot_->id.toString(QUuid::WithoutBraces) : QString();
}

QVariant ScreenshotViewModel::previewImageValue() const
{
    if (!activeScreenshot_ || activeScreenshot_->previewImage.isNull()) {
        return {};
    }
    return QVariant(activeScreenshot_->previewImage);
}

// Compares parsed ids, not text: screenshotID() hands out the id without braces while calls in
// here pass it with braces, and both parse to the same value. Text that is no id parses to the
// null id and matches nothing.
bool ScreenshotViewModel::isOnShow(const QString& id) const
{
    return activeScreenshot_ && (id.isEmpty() || QUuid::fromString(id) == activeScreenshot_->id);
}

// Returns a copy, so a caller's screenshot stays valid when a save or hand-over replaces the
// active one. The copy also keeps the target path from before the save.
std::optional<ScreenshotModel> ScreenshotViewModel::resolve(const QString& id) const
{
    return isOnShow(id) ? activeScreenshot_ : std::nullopt;
}

QString ScreenshotViewModel::pngTargetPath(const QString& fileName, const QString& folder) const
{
    // Only the last suffix is replaced: "a.b.jpg" gives "a.b.png". A name such as ".jpg" has an
    // empty stem and becomes "Screenshot.png".
    QString stem = QFileInfo(fileName).completeBaseName();
    if (QFileInfo(fileName).suffix().isEmpty()) {
        stem = QFileInfo(fileName).fileName();
    }
    if (stem.isEmpty()) {
        stem = QStringLiteral("Screenshot");
    }
    return QDir(folder).filePath(stem + QStringLiteral(".png"));
}

// Sorts a capture into one of three cases: a file the system's tool made, another file, or an
// image without a file. The case decides who owns the source file, whether it may be moved, and
// where a save goes. Captures without a usable image are dropped.
void ScreenshotViewModel::ingestScreenshot(const ScreenshotCapture& capture, bool isClipboardCapture)
{
    if (!ScreenshotImages::isValidPreviewImage(capture.image)) {
        return;
    }
    const QString saveFolder = monitorService_.folders().screenshotTargetFolder();
    ScreenshotModel screenshot;
    screenshot.id = QUuid::createUuid();
    screenshot.image = capture.image;
    screenshot.filePath = capture.filePath;
    screenshot.isClipboardCapture = isClipboardCapture;
    screenshot.previewImage = ScreenshotImages::previewImage(capture.image);
    // Both sides are compared in standardised form, so the paths need not be spelled alike. A
    // system capture keeps its own file name and extension, as saveSystemCapture moves the file
    // without encoding it again.
    if (!isClipboardCapture && capture.filePath
        && monitorService_.systemCapturePaths().contains(ScreenshotFolders::standardised(*capture.filePath))) {
        screenshot.isSystemCapture = true;
        screenshot.tempFilePath = capture.filePath;
        screenshot.targetPath = QDir(saveFolder).filePath(QFileInfo(*capture.filePath).fileName());
    } else if (capture.filePath) {
        const bool isAppOwned = ScreenshotFolders::isAppOwnedStagingPath(*capture.filePath);
        screenshot.ownsSourceFile = isAppOwned;
        if (!isClipboardCapture && isAppOwned) {
            screenshot.tempFilePath = capture.filePath;
        }
        // A clipboard capture that came with a file targets that very file and gets no
        // tempFilePath, so saving, deleting and dismissing all leave the file where it is.
        screenshot.targetPath = isClipboardCapture ? *capture.filePath : pngTargetPath(capture.fileName, saveFolder);
    } else {
        screenshot.ownsSourceFile = true;
        const QString staging
            = isClipboardCapture ? ScreenshotFolders::clipboardStagingFolder() : ScreenshotFolders::rawStagingFolder();
        // The clipboard's folder is made (and checked) as it is looked up.
        if (!staging.isEmpty() && (isClipboardCapture || OwnerOnlyFiles::createFolder(staging))) {
            const QString staged = QDir(staging).filePath(QStringLiteral("Screenshot_")
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png"));
            // A failed write leaves tempFilePath empty. An ordinary capture can still be saved
            // later from the image in memory; a clipboard capture without a staged file is not
            // saved at all.
            if (!writePNG(capture.image, staged)) {
                screenshot.tempFilePath = staged;
            }
        }
        screenshot.targetPath = pngTargetPath(capture.fileName, saveFolder);
    }
    enqueue(std::move(screenshot));
}

void ScreenshotViewModel::enqueue(ScreenshotModel screenshot)
{
    if (activeScreenshot_) {
        pendingScreenshots_.append(std::move(screenshot));
        // If the one on show was dismissed already, this does nothing and the hand-over under way
        // picks up the newcomer. If its save fails, it stays on show and the newcomer goes on
        // waiting.
        dismiss(activeScreenshot_->id.toString());
        return;
    }
    if (!pendingScreenshots_.isEmpty()) {
        // Keeps arrival order: with A waiting and B arriving, A is shown and B goes to the end.
        ScreenshotModel oldest = pendingScreenshots_.takeFirst();
        pendingScreenshots_.append(std::move(screenshot));
        activate(std::move(oldest));
        return;
    }
    activate(std::move(screenshot));
}

void ScreenshotViewModel::activate(ScreenshotModel screenshot)
{
    // The flags belong to the previous screenshot and must be cleared before setActive announces
    // the new one, or listeners would read the old state.
    isDeleted_ = false;
    isSavedToDisk_ = false;
    isCopied_ = false;
    setSaveError(std::nullopt);
    setActive(std::move(screenshot));
    if (onScreenshotReady) {
        onScreenshotReady(*activeScreenshot_);
    }
}

// Announces every call, including one that only changes the target path of the same screenshot.
void ScreenshotViewModel::setActive(std::optional<ScreenshotModel> screenshot)
{
    activeScreenshot_ = std::move(screenshot);
    Q_EMIT activeScreenshotChanged();
}

void ScreenshotViewModel::setSaveError(std::optional<QString> error)
{
    if (saveError_ == error) {
        return;
    }
    saveError_ = std::move(error);
    Q_EMIT saveErrorChanged();
}

// Runs work after the delay unless the view model is gone by then. The work receives the view
// model as an argument, so callers need not capture this.
void ScreenshotViewModel::later(double seconds, std::function<void(ScreenshotViewModel&)> work)
{
    scheduler_
        .schedule(seconds,
            [weak = QPointer(this), work = std::move(work)] {
                if (weak) {
                    work(*weak);
                }
            })
        .detach();
}

// Ends the time on show in two steps: the save and the dismissal callback happen now, the change
// to the next screenshot happens handOverDelay later. An id that is not on show, or was completed
// already, is ignored.
void ScreenshotViewModel::dismiss(const QString& id)
{
    const std::optional<ScreenshotModel> screenshot = resolve(id);
    if (!screenshot || completedScreenshotIDs_.contains(screenshot->id)) {
        return;
    }
    monitorService_.suppressMonitoring(suppression);
    saveToDiskIfNeeded(false);
    // After a delete or copy, saveToDiskIfNeeded returns before it clears an earlier error.
    // Without this exemption that old error would hold the screenshot on show for good.
    const bool isExempt = isDeleted_ || isCopied_ || screenshot->isClipboardCapture;
    if (saveError_ && !isExempt) {
        if (onScreenshotSaveFailed) {
            onScreenshotSaveFailed();
        }
        // The id is not marked completed here, so a later retry can still dismiss it.
        return;
    }
    setSaveError(std::nullopt);
    if (onScreenshotDismissed) {
        onScreenshotDismissed();
    }
    rememberCompleted(screenshot->id);
    if (screenshot->ownsSourceFile && screenshot->tempFilePath
        && (isDeleted_ || isCopied_ || screenshot->isClipboardCapture)) {
        const QString staged = *screenshot->tempFilePath;
        later(stagedFileRemovalDelay, [staged](ScreenshotViewModel&) { QFile::remove(staged); });
    }
    // The id is checked again when the delay is over, so a hand-over never takes down a different
    // screenshot.
    later(handOverDelay, [dismissed = screenshot->id](ScreenshotViewModel& self) {
        if (!self.activeScreenshot_ || self.activeScreenshot_->id != dismissed) {
            return;
        }
        self.setActive(std::nullopt);
        if (!self.pendingScreenshots_.isEmpty()) {
            self.activate(self.pendingScreenshots_.takeFirst());
        }
    });
}

// The set answers the lookup and the list holds the order of arrival; both change together. With
// 32 ids remembered, the next one pushes out the oldest.
void ScreenshotViewModel::rememberCompleted(const QUuid& id)
{
    if (completedScreenshotOrder_.size() >= rememberedCompletions) {
        completedScreenshotIDs_.remove(completedScreenshotOrder_.takeFirst());
    }
    completedScreenshotIDs_.insert(id);
    completedScreenshotOrder_.append(id);
}

// Does nothing once the screenshot is saved, deleted or copied, so it may be called freely before
// each use of the file. The outcome is read from saveError_ and isSavedToDisk_.
void ScreenshotViewModel::saveToDiskIfNeeded(bool isExplicit)
{
    if (isSavedToDisk_ || isDeleted_ || isCopied_ || !activeScreenshot_) {
        return;
    }
    const ScreenshotModel screenshot = *activeScreenshot_;
    // Clipboard captures are written to the save folder only on an explicit request, and only from
    // a staged file.
    if (screenshot.isClipboardCapture && (!isExplicit || !screenshot.tempFilePath)) {
        return;
    }
    setSaveError(std::nullopt);
    const QString saveFolder = monitorService_.folders().screenshotTargetFolder();
    if (screenshot.isSystemCapture) {
        saveSystemCapture(screenshot, saveFolder);
        return;
    }
    const QString base = screenshot.targetPath.value_or(QDir(saveFolder)
            .filePath(QStringLiteral("Screenshot_") + QString::number(QDateTime::currentSecsSinceEpoch())
                + QStringLiteral(".png")));
    // The extension is settled before uniquePath is asked, so it works on the name that will be
    // written: a target "shots/a.jpg" is looked up as "shots/a.png".
    const QString destination
        = ScreenshotFileNaming::uniquePath(pngTargetPath(QFileInfo(base).fileName(), QFileInfo(base).path()));
    // Announced before the file exists, so the monitor service knows the path by the time the file
    // appears.
    monitorService_.markFileAsKnown(destination);
    monitorService_.suppressMonitoring(suppression);

    bool moved = false;
    // Moving the staged PNG spares encoding the image again. This is limited to files the program
    // owns; for others, and when the rename fails, the image is written anew and the source is not
    // moved.
    if (screenshot.ownsSourceFile && screenshot.tempFilePath && hasPngExtension(*screenshot.tempFilePath)
        && hasPngExtension(destination) && fileExists(screenshot.tempFilePath)) {
        moved = QFile::rename(*screenshot.tempFilePath, destination);
    }
    if (!moved) {
        if (const std::optional<QString> error = writePNG(screenshot.image, destination)) {
            qCCritical(lcScreenshot, "Screenshot save failed: %s", qUtf8Printable(*error));
            failSave(*error);
            return;
        }
    }
    if (!QFileInfo(destination).isFile()) {
        qCCritical(lcScreenshot) << "Screenshot save produced no file";
        failSave(
            QStringLiteral("The file did not appear in ") + QFileInfo(QFileInfo(destination).path()).fileName() + u'.');
        return;
    }
    // The staged copy is dropped only now that the destination is known to exist. The path
    // comparison keeps this from deleting the file just saved when both are the same.
    if (!moved && screenshot.ownsSourceFile && screenshot.tempFilePath
        && ScreenshotFolders::standardised(*screenshot.tempFilePath) != ScreenshotFolders::standardised(destination)) {
        QFile::remove(*screenshot.tempFilePath);
    }
    finishSave(screenshot, destination);
}

void ScreenshotViewModel::saveSystemCapture(const ScreenshotModel& screenshot, const QString& folder)
{
    // With the source gone there is nothing to move. Counting it as saved lets the dismissal go
    // through without an error, and onScreenshotSaved is not called.
    if (!fileExists(screenshot.tempFilePath)) {
        isSavedToDisk_ = true;
        return;
    }
    const QString source = *screenshot.tempFilePath;
    // The file already lies in the save folder, so it is kept under its own name; asking
    // uniquePath here could rename it for no reason.
    if (ScreenshotFolders::standardised(folder) == ScreenshotFolders::standardised(QFileInfo(source).path())) {
        finishSave(screenshot, source);
        return;
    }
    if (!QDir().mkpath(folder)) {
        const QString error = QStringLiteral("The folder ") + folder + QStringLiteral(" could not be made.");
        qCCritical(lcScreenshot, "Screenshot move failed: %s", qUtf8Printable(error));
        failSave(error);
        return;
    }
    const QString destination = ScreenshotFileNaming::uniquePath(QDir(folder).filePath(QFileInfo(source).fileName()));
    monitorService_.markFileAsKnown(destination);
    // A QFile object, not the static rename, because its errorString is needed for the message.
    QFile file(source);
    if (!file.rename(destination)) {
        const QString error = file.errorString();
        qCCritical(lcScreenshot, "Screenshot move failed: %s", qUtf8Printable(error));
        failSave(error);
        return;
    }
    finishSave(screenshot, destination);
}

// Stores the path really used, which may differ from the planned one after uniquePath. Revealing,
// opening, dragging and deleting all read it from the active screenshot.
void ScreenshotViewModel::finishSave(const ScreenshotModel& screenshot, const QString& destination)
{
    isSavedToDisk_ = true;
    if (activeScreenshot_ && activeScreenshot_->id == screenshot.id) {
        ScreenshotModel updated = *activeScreenshot_;
        updated.targetPath = destination;
        setActive(std::move(updated));
    }
    if (onScreenshotSaved) {
        onScreenshotSaved(destination);
    }
}

void ScreenshotViewModel::failSave(const QString& error)
{
    setSaveError(error);
    if (onScreenshotSaveFailed) {
        onScreenshotSaveFailed();
    }
}

// Saves with isExplicit set, so a staged clipboard capture is written too. On success the save
// inside dismiss finds the saved flag and returns; on failure the screenshot stays with its new
// error.
void ScreenshotViewModel::retrySaveAndDismiss(const QString& id)
{
    const std::optional<ScreenshotModel> screenshot = resolve(id);
    if (!screenshot) {
        return;
    }
    setSaveError(std::nullopt);
    saveToDiskIfNeeded(true);
    if (!saveError_) {
        dismiss(screenshot->id.toString());
    }
}

void ScreenshotViewModel::copyImageToClipboard(const QString& id)
{
    const std::optional<ScreenshotModel> screenshot = resolve(id);
    if (!screenshot) {
        return;
    }
    // Has to come before isCopied_ is set, since that flag turns the save into a no-op. A failed
    // save does not stop the copy, and dismiss lets a copied screenshot go despite the error.
    if (!screenshot->isClipboardCapture) {
        saveToDiskIfNeeded(false);
    }
    isCopied_ = true;
    monitorService_.suppressMonitoring(suppression);
    auto data = std::make_unique<QMimeData>();
    if (const QByteArray tiff = encoded(screenshot->image, "tiff"); !tiff.isEmpty()) {
        data->setData(QStringLiteral("image/tiff"), tiff);
    }
    if (const QByteArray png = encoded(screenshot->image, "png"); !png.isEmpty()) {
        data->setData(QStringLiteral("image/png"), png);
    }
    if (data->formats().isEmpty()) {
        pasteboard_.clear();
    } else {
        pasteboard_.write(std::move(data));
    }
    // Follows the write, so that what is taken as seen is the content just placed there.
    monitorService_.takeClipboardAsSeen();
    dismiss(screenshot->id.toString());
}

void ScreenshotViewModel::setPointerResting(bool resting)
{
    if (onPointerRestingChanged) {
        onPointerRestingChanged(resting);
    }
}

void ScreenshotViewModel::showInFileManager(const QString& id)
{
    withSavedFile(id, [this](const QString& file) {
        // When the file cannot be revealed, its folder is opened instead.
        if (!workspace_.revealFile(QUrl::fromLocalFile(file))) {
            workspace_.openURL(QUrl::fromLocalFile(QFileInfo(file).path()));
        }
    });
}

void ScreenshotViewModel::openEditingWindow(const QString& id)
{
    withSavedFile(id, [this](const QString& file) { workspace_.openURL(QUrl::fromLocalFile(file)); });
}

void ScreenshotViewModel::withSavedFile(const QString& id, const std::function<void(const QString&)>& use)
{
    const std::optional<ScreenshotModel> screenshot = resolve(id);
    if (!screenshot) {
        return;
    }
    saveToDiskIfNeeded(true);
    // Read from the active screenshot again, because the local copy still holds the target from
    // before the save. Without a file the action is dropped and the screenshot is not dismissed.
    const std::optional<QString> file = activeScreenshot_ ? activeScreenshot_->targetPath : std::nullopt;
    if (!fileExists(file)) {
        return;
    }
    use(*file);
    dismiss(screenshot->id.toString());
}

// Without an active screenshot the result is empty. For an id no longer on show, it carries the
// active image alone, with no save and no file URL.
std::unique_ptr<QMimeData> ScreenshotViewModel::makeDragData(const QString& id)
{
    auto data = std::make_unique<QMimeData>();
    if (!activeScreenshot_) {
        return data;
    }
    const ScreenshotModel dragged = *activeScreenshot_;
    const bool isActive = isOnShow(id);
    if (isActive) {
        saveToDiskIfNeeded(true);
    }
    // A URL is offered only for a file saved by this view model or the file a clipboard capture
    // came with; an unsaved target is just a planned name.
    if (isActive && activeScreenshot_ && (isSavedToDisk_ || (dragged.isClipboardCapture && dragged.filePath))
        && fileExists(activeScreenshot_->targetPath)) {
        data->setUrls({QUrl::fromLocalFile(*activeScreenshot_->targetPath)});
    }
    data->setData(QStringLiteral("image/png"), encoded(dragged.image, "png"));
    return data;
}

void ScreenshotViewModel::dragOut(const QString& id)
{
    const std::optional<ScreenshotModel> screenshot = resolve(id);
    if (!screenshot) {
        return;
    }
    auto* drag = new QDrag(this);
    // Building the data saves the screenshot first; QDrag then takes ownership of it.
    drag->setMimeData(makeDragData(id).release());
    if (!screenshot->previewImage.isNull()) {
        drag->setPixmap(QPixmap::fromImage(screenshot->previewImage.scaled(
            dragPixmapSize, dragPixmapSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Scheduled before exec, which returns only when the drag is over.
    later(dragDismissalDelay, [dismissed = id](ScreenshotViewModel& self) { self.dismiss(dismissed); });
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

// Discards the screenshot and its files. System captures go to the trash, other captures are
// removed outright, and a clipboard capture's staged copy is left to the delayed removal in
// dismiss.
void ScreenshotViewModel::deleteScreenshot(const QString& id)
{
    const std::optional<ScreenshotModel> found = resolve(id);
    if (!found) {
        return;
    }
    const ScreenshotModel& screenshot = *found;
    // Set first, so that the save inside dismiss is skipped and does not write the image back.
    isDeleted_ = true;
    // A target is only ever this capture's own file once it was saved there:
    // before that the same name may be the user's file.
    const std::optional<QString> savedTarget = isSavedToDisk_ ? screenshot.targetPath : std::nullopt;
    if (screenshot.isSystemCapture) {
        for (const std::optional<QString>& file : {screenshot.tempFilePath, savedTarget}) {
            if (fileExists(file)) {
                moveToTrash(*file);
            }
        }
    } else if (!screenshot.isClipboardCapture) {
        if (screenshot.ownsSourceFile && screenshot.tempFilePath) {
            QFile::remove(*screenshot.tempFilePath);
        }
        if (fileExists(savedTarget)) {
            QFile::remove(*savedTarget);
        }
    }
    if (!screenshot.isClipboardCapture && onScreenshotDeleted) {
        // Only paths where nothing is left are reported, so a file that could not be removed is
        // not announced as deleted.
        for (const std::optional<QString>& file : {screenshot.tempFilePath, screenshot.targetPath}) {
            if (file && !QFileInfo::exists(*file)) {
                onScreenshotDeleted(*file);
            }
        }
    }
    dismiss(screenshot.id.toString());
}

} // namespace larkspire
