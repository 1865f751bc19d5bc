/*
 * Holds the latest saved recording for its card and carries out the card's actions. A new result
 * is published at once with a zero duration; the real one is read on a queue and applied on the
 * main thread. Dismissing tells the listener immediately but clears the result only after a delay.
 * Both late steps compare the result's fresh id, so work begun for an older recording cannot alter
 * a newer one.
 */
#include "ScreenRecordingResultViewModel.h"

#include "RecordingClockText.h"

#include "Foundation/MainThread.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/MovieFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>

namespace larkspire {

namespace {

// The card shows the thumbnail 50 points square: 100 pixels on a doubled screen.
constexpr int thumbnailPixels = 100;

QString imageUrlOf(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Expanding makes both sides at least 100, so the square is covered without gaps: 400 by 200
    // becomes 200 by 100.
    image.scaled(thumbnailPixels, thumbnailPixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString displayNameOfFolder(const QString& folder)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Both paths are cleaned so that a trailing slash does not hide a match.
    if (!desktop.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(desktop)) {
        return QStandardPaths::displayName(QStandardPaths::DesktopLocation);
    }
    return QDir(folder).dirName();
}

} // namespace

ScreenRecordingResultViewModel::ScreenRecordingResultViewModel(
    MovieFiles& movies, DesktopWorkspace& workspace, Scheduler& scheduler, QObject* parent)
    : QObject(parent), movies_(movies), workspace_(workspace), scheduler_(scheduler)
{
}

ScreenRecordingResultViewModel::~ScreenRecordingResultViewModel()
{
    // The queued read uses this object's movie reader, so destruction has to wait for it.
    queue_.waitUntilIdle();
}

QString ScreenRecordingResultViewModel::formatDuration(std::optional<double> seconds)
{
    // Missing, non-finite and non-positive lengths end here, which keeps NaN and infinity away
    // from the rounding. A length of 59.6 rounds to 60 and reads "01:00".
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
        return QStringLiteral("00:00");
    }
    return recordingClockText(std::llround(*seconds));
}

void ScreenRecordingResultViewModel::setRecordingResult(const QString& filePath, const QImage& thumbnail)
{
    const ScreenRecordingResultModel result {.id = QUuid::createUuid(),
        .filePath = filePath,
        .thumbnail = thumbnail,
        .formattedDuration = QStringLiteral("00:00")};
    // The result and its image text are both set before the signal and the callback, so whoever
    // reacts to either reads matching values.
    activeResult_ = result;
    thumbnailSource_ = imageUrlOf(thumbnail);
    Q_EMIT activeResultChanged();
    if (onResultReady) {
        onResultReady(result);
    }
    readDuration(result);
}

void ScreenRecordingResultViewModel::readDuration(const ScreenRecordingResultModel& result)
{
    // The id and path are copied because the active result may be replaced while the movie is
    // being read.
    queue_.async([this, guard = QPointer(this), id = result.id, path = result.filePath] {
        const QString text = formatDuration(movies_.duration(path));
        postToMainThread(guard, [this, id, text] { applyDuration(id, text); });
    });
}

void ScreenRecordingResultViewModel::applyDuration(const QUuid& id, const QString& text)
{
    if (activeResult_ && activeResult_->id == id) {
        activeResult_->formattedDuration = text;
        Q_EMIT activeResultChanged();
    }
}

QString ScreenRecordingResultViewModel::formattedDuration() const
{
    return activeResult_ ? activeResult_->formattedDuration : QStringLiteral("00:00");
}

QString ScreenRecordingResultViewModel::savedLocation() const
{
    if (!activeResult_) {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        return desktop.isEmpty() ? QStringLiteral("Desktop") : displayNameOfFolder(desktop);
    }
    const QString folder = QFileInfo(activeResult_->filePath).absolutePath();
    const QString name = displayNameOfFolder(folder);
    return name.isEmpty() ? QFileInfo(folder).fileName() : name;
}

QString ScreenRecordingResultViewModel::thumbnailSource() const
{
    return activeResult_ ? thumbnailSource_ : QString();
}

void ScreenRecordingResultViewModel::openVideo()
{
    // If the file is gone, nothing is opened and the card stays; deleting, by contrast, dismisses
    // in that case too.
    if (!activeResult_ || !QFileInfo::exists(activeResult_->filePath)) {
        return;
    }
    workspace_.openURL(QUrl::fromLocalFile(activeResult_->filePath));
    dismiss();
}

void ScreenRecordingResultViewModel::deleteVideo()
{
    if (activeResult_ && QFileInfo::exists(activeResult_->filePath)) {
        QFile::moveToTrash(activeResult_->filePath);
    }
    dismiss();
}

void ScreenRecordingResultViewModel::dismiss()
{
    // The listener is told even when no result is active; only the delayed clearing needs one.
    if (onResultDismissed) {
        onResultDismissed();
    }
    if (!activeResult_) {
        return;
    }
    scheduler_
        .schedule(resetDelay,
            [this, guard = QPointer(this), dismissed = activeResult_->id] {
                // The result stays readable until the delay is over, so the card keeps its content
                // while it goes. A result set in the meantime has another id and is kept.
                if (guard && activeResult_ && activeResult_->id == dismissed) {
                    activeResult_.reset();
                    thumbnailSource_.clear();
                    Q_EMIT activeResultChanged();
                }
            })
        .detach();
}

} // namespace larkspire
