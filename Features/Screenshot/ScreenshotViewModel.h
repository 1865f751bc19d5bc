#pragma once

// Every detected screenshot passes through here: each capture becomes a
// ScreenshotModel, one is on show in the notch (`activeScreenshot`) and the
// others wait, oldest first. A newcomer dismisses the one on show (which saves
// it) and is shown 0.35 s later. The view model saves, copies, reveals, opens,
// drags out and deletes the one on show; a failed save keeps it on show with
// `saveError` until a retry works or it is deleted or copied. Main thread only.

#include "ScreenshotCapture.h"
#include "ScreenshotModel.h"

#include "Foundation/Scheduler.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/Pasteboard.h"

#include <QList>
#include <QMimeData>
#include <QObject>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class ScreenshotMonitorService;

class ScreenshotViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one screenshot view model is handed to the screenshot view")
    Q_PROPERTY(bool hasScreenshot READ hasScreenshot NOTIFY activeScreenshotChanged)
    Q_PROPERTY(QString screenshotID READ screenshotID NOTIFY activeScreenshotChanged)
    // The preview of the one on show as a QImage (none without one), handed to the view as it is.
    Q_PROPERTY(QVariant previewImage READ previewImageValue NOTIFY activeScreenshotChanged)
    Q_PROPERTY(QString saveError READ saveErrorText NOTIFY saveErrorChanged)
    Q_PROPERTY(bool hasSaveError READ hasSaveError NOTIFY saveErrorChanged)
public:
    static constexpr int rememberedCompletions = 32;

    ScreenshotViewModel(ScreenshotMonitorService& monitorService, Pasteboard& pasteboard, DesktopWorkspace& workspace,
        Scheduler& scheduler, QObject* parent = nullptr);
    ~ScreenshotViewModel() override;

    std::function<void(const ScreenshotModel&)> onScreenshotReady;
    std::function<void()> onScreenshotDismissed;
    std::function<void(const QString& path)> onScreenshotSaved;
    std::function<void(const QString& path)> onScreenshotDeleted;
    std::function<void()> onScreenshotSaveFailed;
    // The pointer came to rest on the screenshot's view, or left it.
    std::function<void(bool resting)> onPointerRestingChanged;

    ScreenshotMonitorService& monitorService() const { return monitorService_; }
    const std::optional<ScreenshotModel>& activeScreenshot() const { return activeScreenshot_; }
    const std::optional<QString>& saveError() const { return saveError_; }
    const QList<ScreenshotModel>& pendingScreenshots() const { return pendingScreenshots_; }
    bool isSavedToDisk() const { return isSavedToDisk_; }
    bool isCopied() const { return isCopied_; }
    bool isDeleted() const { return isDeleted_; }

    void ingestScreenshot(const ScreenshotCapture& capture, bool isClipboardCapture);
    // `id` is the screenshot's id as text; empty: the one on show.
    Q_INVOKABLE void dismiss(const QString& id = {});
    void saveToDiskIfNeeded(bool isExplicit);
    Q_INVOKABLE void retrySaveAndDismiss(const QString& id = {});
    Q_INVOKABLE void copyImageToClipboard(const QString& id = {});
    Q_INVOKABLE void showInFileManager(const QString& id = {});
    Q_INVOKABLE void openEditingWindow(const QString& id = {});
    Q_INVOKABLE void deleteScreenshot(const QString& id = {});
    Q_INVOKABLE void setPointerResting(bool resting);
    // What a drag out of the notch carries: the saved file and the image, or the image alone.
    std::unique_ptr<QMimeData> makeDragData(const QString& id);
    // Starts the drag and dismisses the screenshot 0.15 s later.
    Q_INVOKABLE void dragOut(const QString& id);

    bool hasScreenshot() const { return activeScreenshot_.has_value(); }
    QString screenshotID() const;
    QVariant previewImageValue() const;
    QString saveErrorText() const { return saveError_.value_or(QString()); }
    bool hasSaveError() const { return saveError_.has_value(); }

Q_SIGNALS:
    void activeScreenshotChanged();
    void saveErrorChanged();

private:
    bool isOnShow(const QString& id) const;
    std::optional<ScreenshotModel> resolve(const QString& id) const;
    // Saves the screenshot `id` names and, once its file exists, hands it to `use` and dismisses it.
    void withSavedFile(const QString& id, const std::function<void(const QString& file)>& use);
    QString pngTargetPath(const QString& fileName, const QString& folder) const;
    void enqueue(ScreenshotModel screenshot);
    void activate(ScreenshotModel screenshot);
    void rememberCompleted(const QUuid& id);
    void setActive(std::optional<ScreenshotModel> screenshot);
    void setSaveError(std::optional<QString> error);
    void saveSystemCapture(const ScreenshotModel& screenshot, const QString& folder);
    void finishSave(const ScreenshotModel& screenshot, const QString& destination);
    void failSave(const QString& error);
    void later(double seconds, std::function<void(ScreenshotViewModel&)> work);

    ScreenshotMonitorService& monitorService_;
    Pasteboard& pasteboard_;
    DesktopWorkspace& workspace_;
    Scheduler& scheduler_;
    std::optional<ScreenshotModel> activeScreenshot_;
    bool isDeleted_ = false;
    bool isSavedToDisk_ = false;
    bool isCopied_ = false;
    std::optional<QString> saveError_;
    QList<ScreenshotModel> pendingScreenshots_;
    QSet<QUuid> completedScreenshotIDs_;
    QList<QUuid> completedScreenshotOrder_;
};

} // namespace larkspire
