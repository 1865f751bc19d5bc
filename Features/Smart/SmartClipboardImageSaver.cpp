/*
 * Carries the PNG bytes through a zero-length timer, the dialog's answer and a QSaveFile. Both
 * lambdas hold their own QByteArray, so the bytes outlast the caller's. The write is static and
 * uses no member; only showing a failure needs the live object.
 */
#include "SmartClipboardImageSaver.h"

#include "Foundation/Logging.h"
#include "Platform/SaveLocationChooser.h"

#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace larkspire {

LARKSPIRE_LOGGER(lcSmartImageSaver, "larkspire.feature.smart")

SmartClipboardImageSaver::SmartClipboardImageSaver(
    SaveLocationChooser& chooser, std::function<void(const QString&)> showFailure, QObject* parent)
    : QObject(parent), chooser_(chooser), showFailure_(std::move(showFailure))
{
}

void SmartClipboardImageSaver::offer(const QByteArray& png)
{
    // Passing this as the timer's context drops the offer if the saver is destroyed before the
    // loop turns.
    QTimer::singleShot(0, this, [this, png] { save(png); });
}

void SmartClipboardImageSaver::save(const QByteArray& png)
{
    // The dialog answers later; the saver may be gone by then.
    chooser_.begin({QStringLiteral("Clipboard Image.png"), QStringLiteral("Save Image"),
                       QStringLiteral("PNG image (*.png)"), QStringLiteral("png")},
        [saver = QPointer(this), png](const std::optional<QString>& path) {
            SmartClipboardImageSaver* live = saver.data();
            if (!live || !path) {
                return;
            }
            if (const std::optional<QString> failure = write(*path, png)) {
                qCWarning(lcSmartImageSaver) << "Could not save the copied image:" << *failure;
                if (live->showFailure_) {
                    live->showFailure_(*failure);
                }
            }
        });
}

std::optional<QString> SmartClipboardImageSaver::write(const QString& path, const QByteArray& png)
{
    QSaveFile file(path);
    // Evaluation stops at the first failure, so a short write, say 10 of 20 bytes, never reaches
    // commit() and a file already at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace larkspire
