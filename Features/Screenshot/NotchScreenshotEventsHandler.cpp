/*
 * Connects the screenshot view model to the notch, the file tray and the system's thumbnail
 * setting, through callbacks and subscriptions set up in the constructor. A ready screenshot plays
 * the fly animation first and enters the notch when that calls back. Its way out is noticed by
 * watching the notch's published model, not by the calls that hide it, so a timeout and a
 * dismissal lead to the same save call.
 */
#include "NotchScreenshotEventsHandler.h"

#include "ScreenshotFlyAnimation.h"
#include "ScreenshotMonitorService.h"
#include "ScreenshotNotchContent.h"
#include "ScreenshotSystemOverride.h"
#include "ScreenshotViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace larkspire {

namespace {

constexpr double secondRescanDelay = 1.2;

} // namespace

NotchScreenshotEventsHandler::NotchScreenshotEventsHandler(Collaborators collaborators) : c_(collaborators)
{
    setupScreenshotCallbacks();
    setupThumbnailFollowing();
    setupDiskSaveObserver();
}

NotchScreenshotEventsHandler::~NotchScreenshotEventsHandler()
{
    // These callbacks hold a plain pointer to the handler, and the view model outlives it, so each
    // one set during setup has to be emptied here.
    ScreenshotViewModel& screenshots = c_.screenshotViewModel;
    screenshots.onScreenshotSaved = nullptr;
    screenshots.onScreenshotDeleted = nullptr;
    screenshots.onScreenshotReady = nullptr;
    screenshots.onScreenshotDismissed = nullptr;
    screenshots.onScreenshotSaveFailed = nullptr;
    screenshots.onPointerRestingChanged = nullptr;
}

void NotchScreenshotEventsHandler::setupScreenshotCallbacks()
{
    ScreenshotViewModel& screenshots = c_.screenshotViewModel;
    screenshots.onScreenshotSaved = [this](const QString& path) { addScreenshotToShelf(path); };
    screenshots.onScreenshotDeleted = [this](const QString& path) {
        if (!c_.fileTrayViewModel) {
            return;
        }
        const QUrl deleted = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        // Held as a list of its own, because remove() is called while walking it.
        const QList<FileTrayItem> items = c_.fileTrayViewModel->items();
        for (const FileTrayItem& item : items) {
            if (standardizedFileURL(item.url) == standardizedFileURL(deleted)) {
                c_.fileTrayViewModel->remove(item);
            }
        }
    };
    screenshots.onScreenshotReady = [this](const ScreenshotModel&) { handleReady(); };
    // Both forms are taken down, because show() may have put the screenshot up as either one.
    screenshots.onScreenshotDismissed = [this] {
        c_.notchViewModel.send(NotchState::hideLiveActivity(ScreenshotNotchContent::contentID()));
        // Whatever notice is on show goes too: it stands over the screenshot's place.
        c_.notchViewModel.engine().hideTemporaryNotification();
    };
    screenshots.onPointerRestingChanged = [this](bool resting) {
        c_.notchViewModel.setPointerRestingOnTemporaryNotification(ScreenshotNotchContent::contentID(), resting);
    };
    // A failed save shows the screenshot as a live activity even with auto-hide on, so it goes up
    // with no duration set.
    screenshots.onScreenshotSaveFailed = [this] {
        c_.notchViewModel.send(
            NotchState::showLiveActivity(std::make_shared<ScreenshotNotchContent>(c_.screenshotViewModel)));
    };
}

void NotchScreenshotEventsHandler::handleReady()
{
    if (!c_.captureSettings.isScreenshotActivityEnabled.value()) {
        c_.screenshotViewModel.saveToDiskIfNeeded(false);
        return;
    }
    const std::optional<ScreenshotModel>& screenshot = c_.screenshotViewModel.activeScreenshot();
    if (!screenshot) {
        return;
    }
    // A copied file joins the tray here only with a path and a capture marker; a bare picture has
    // no file to point to.
    if (screenshot->isClipboardCapture && screenshot->filePath
        && c_.screenshotViewModel.monitorService().folders().hasCaptureMarker(*screenshot->filePath)) {
        addScreenshotToShelf(*screenshot->filePath);
    }
    // The ghost is far smaller than the preview: made from it, not from the whole capture.
    const QImage& picture = screenshot->previewImage.isNull() ? screenshot->image : screenshot->previewImage;
    c_.flyAnimation.play(picture, screenshot->image.size(), [weak = QPointer(this)] {
        if (weak) {
            weak->show();
        }
    });
}

void NotchScreenshotEventsHandler::show()
{
    auto content = std::make_shared<ScreenshotNotchContent>(c_.screenshotViewModel);
    // The switch and the duration are read when the animation calls back, not when the screenshot
    // came in. With a setting of 4 the notice is asked for 4.0 seconds.
    if (c_.captureSettings.isScreenshotAutoHideEnabled.value()) {
        c_.notchViewModel.send(NotchState::showTemporaryNotification(
            content, double(c_.captureSettings.screenshotTemporaryActivityDuration.value())));
    } else {
        c_.notchViewModel.send(NotchState::showLiveActivity(content));
    }
}

void NotchScreenshotEventsHandler::addScreenshotToShelf(const QString& path)
{
    MediaAndFilesSettingsStore& media = c_.settingsViewModel.mediaAndFiles();
    // A null tray, a switch that is off or a missing file leaves the tray as it is, without a
    // message.
    if (!c_.fileTrayViewModel || !c_.captureSettings.isScreenshotActivityEnabled.value()
        || !media.isDragAndDropLiveActivityEnabled.value() || !media.isTrayLiveActivityEnabled.value()
        || !QFileInfo::exists(path)) {
        return;
    }
    c_.fileTrayViewModel->add({QUrl::fromLocalFile(path)});
}

void NotchScreenshotEventsHandler::setupThumbnailFollowing()
{
    ScreenRecordingSettingsStore& settings = c_.captureSettings;
    auto follow = [this](const bool&) { followThumbnailSwitches(); };
    // The first value is dropped because ScreenshotCaptureMonitor::startMonitoring() hands over
    // the switches as they stand at the start.
    subscriptions_.add(settings.isScreenshotActivityEnabled.subscribe(this, follow, {.dropFirst = true}));
    subscriptions_.add(settings.isScreenshotDisableSystemThumbnailEnabled.subscribe(this, follow, {.dropFirst = true}));
}

void NotchScreenshotEventsHandler::followThumbnailSwitches()
{
    // With the detection stopped a change has no effect here; the next start reads both switches
    // again.
    if (!c_.screenshotViewModel.monitorService().isMonitoring()) {
        return;
    }
    const ScreenRecordingSettingsStore& settings = c_.captureSettings;
    if (settings.isScreenshotActivityEnabled.value() && settings.isScreenshotDisableSystemThumbnailEnabled.value()) {
        c_.systemOverride.overrideNow();
    } else {
        c_.systemOverride.restoreThumbnail();
    }
}

void NotchScreenshotEventsHandler::setupDiskSaveObserver()
{
    subscriptions_.add(c_.notchViewModel.notchModelPublisher().subscribe(this, [this](const NotchModel& model) {
        const auto shows = [](const NotchContentPointer& content) {
            return content && content->id() == ScreenshotNotchContent::contentID();
        };
        const bool isOnShow = shows(model.temporaryNotificationContent) || shows(model.liveActivityContent);
        const bool wasKnown = isOnShow_.has_value();
        // The first model only records the state, as there is nothing to leave yet. With the
        // states false, true, true, false, one save follows, at the last: the repeat returns
        // early.
        if (isOnShow_ == isOnShow) {
            return;
        }
        isOnShow_ = isOnShow;
        if (wasKnown && !isOnShow) {
            c_.screenshotViewModel.saveToDiskIfNeeded(false);
        }
    }));
}

void NotchScreenshotEventsHandler::handleScreenRecordingStopped()
{
    c_.screenshotViewModel.monitorService().rescanNow();
    // A movie not there yet at the first look gets a second one. The task is detached as its
    // handle is not kept, so the weak pointer has to catch a handler gone by then.
    c_.scheduler
        .schedule(secondRescanDelay,
            [weak = QPointer(this)] {
                if (NotchScreenshotEventsHandler* handler = weak.data()) {
                    handler->c_.screenshotViewModel.monitorService().rescanNow();
                }
            })
        .detach();
}

} // namespace larkspire
