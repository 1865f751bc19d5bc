/*
 * Decides which notices reach the notch, for how long, and what happens to them while it is
 * locked. Messages, mails and system banners pass their settings and then present(), which puts
 * them in recent_ and shows that queue, or in held_ during a lock; external drive events go
 * straight to the notch. Both queues keep at most two notices. One observer empties recent_ when
 * the queue's content leaves the notch, another moves notices between recent_ and held_ on lock
 * and unlock. Audio playback keeps the shown queue up and uses one player per message row.
 */
#include "NotchNotificationsEventsHandler.h"

#include "NotificationsNotchContent.h"
#include "NotificationsSettingsStore.h"

#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/ExternalDrives/ExternalDriveNotchContent.h"
#include "Features/Messages/MessagesAudioPlayer.h"
#include "Features/SystemNotifications/SystemNotificationsInterceptor.h"
#include "Foundation/MainThread.h"

#include <QPointer>

#include <limits>
#include <utility>

namespace larkspire {

namespace {

// Drops the older of the same notice and keeps the two newest.
void enqueue(QList<AppNotificationItem>& queue, const AppNotificationItem& item)
{
    const QString id = item.id();
    // With A and B queued, a new A leaves B and A, a new C leaves B and C.
    queue.removeIf([&id](const AppNotificationItem& queued) { return queued.id() == id; });
    queue.append(item);
    if (queue.size() > 2) {
        queue = queue.mid(queue.size() - 2);
    }
}

bool containsWord(const QString& name, const QString& word)
{
    return name.contains(word, Qt::CaseInsensitive);
}

} // namespace

NotchNotificationsEventsHandler::NotchNotificationsEventsHandler(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    setupListeners();
    observeMessagesPresentation();
    observeLockState();
}

// The interceptor's callback holds the handler weakly, and the interceptor may be gone first.
NotchNotificationsEventsHandler::~NotchNotificationsEventsHandler() = default;

void NotchNotificationsEventsHandler::handleMailMessage(const MailMessage& message)
{
    NotificationsSettingsStore& settings = dependencies_.settings;
    if (settings.isAppleMailNotificationsEnabled.value()) {
        present(AppNotificationItem(message), double(settings.appleMailNotificationDuration.value()));
    }
}

void NotchNotificationsEventsHandler::handleMessagesMessage(const MessagesMessage& message)
{
    NotificationsSettingsStore& settings = dependencies_.settings;
    if (settings.isMessagesNotificationsEnabled.value()) {
        present(AppNotificationItem(message), double(settings.messagesNotificationDuration.value()));
    }
}

void NotchNotificationsEventsHandler::handleSystemNotification(const SystemNotificationModel& notification)
{
    NotificationsSettingsStore& settings = dependencies_.settings;
    if (!settings.isSystemNotificationsEnabled.value()) {
        return;
    }
    // While a source's own notices are on, they stand in for its banners.
    const auto isFrom = [&notification](const QString& bundleIdentifier, const QString& word) {
        return notification.bundleIdentifier == bundleIdentifier || containsWord(notification.appName, word);
    };
    // This holds only while the Messages notices are on: with them off, the banner goes on to
    // present() like that of another application.
    if (settings.isMessagesNotificationsEnabled.value()
        && isFrom(QStringLiteral("com.apple.MobileSMS"), QStringLiteral("messages"))) {
        return;
    }
    if (settings.isAppleMailNotificationsEnabled.value()
        && isFrom(QStringLiteral("com.apple.mail"), QStringLiteral("mail"))) {
        return;
    }
    present(AppNotificationItem(notification), double(settings.systemNotificationDuration.value()));
}

void NotchNotificationsEventsHandler::handleExternalDriveEvent(const ExternalDriveModel& drive)
{
    NotificationsSettingsStore& settings = dependencies_.settings;
    if (!settings.isExternalDrivesNotificationsEnabled.value()) {
        return;
    }
    // Ejected drives need a second setting besides the general one; other events do not.
    if (drive.eventType == ExternalDriveEventType::ejected && !settings.isExternalDrivesShowEjectedEnabled.value()) {
        return;
    }
    const double seconds = double(settings.externalDrivesNotificationDuration.value());
    // The URL is copied because the callbacks can run after `drive`, a reference, is gone.
    const std::optional<QUrl> volume = drive.volumeURL;
    auto content = std::make_shared<ExternalDriveNotchContent>(drive,
        weakly(this,
            [this, volume] {
                if (volume && dependencies_.openVolume) {
                    dependencies_.openVolume(*volume);
                }
            }),
        weakly(this, [this, volume] {
            if (volume && dependencies_.ejectVolume) {
                dependencies_.ejectVolume(*volume);
            }
        }));
    dependencies_.notchViewModel.send(NotchState::showTemporaryNotification(std::move(content), seconds));
}

void NotchNotificationsEventsHandler::present(const AppNotificationItem& item, double duration)
{
    // During a lock the notice waits in held_, and the duration of the latest one applies to the
    // whole held queue.
    if (dependencies_.notchViewModel.isLocked()) {
        enqueue(held_, item);
        heldDuration_ = duration;
        return;
    }
    enqueue(recent_, item);
    showNotificationsNotification(duration);
}

void NotchNotificationsEventsHandler::showNotificationsNotification(std::optional<double> duration)
{
    if (recent_.isEmpty()) {
        return;
    }
    // No duration given means the Messages one. The scale applies to the base: 5 s at a scale of 2
    // gives 10 s. While audio plays the time is infinite, so the notice does not run out under the
    // listener.
    const double base = duration.value_or(double(dependencies_.settings.messagesNotificationDuration.value()));
    const double seconds = isMessagesAudioPlaying_
        ? std::numeric_limits<double>::infinity()
        : base * dependencies_.settingsViewModel.temporaryActivityDurationScale();
    // The view may outlive the handler, so these closures hold it weakly; audioPlayer answers null
    // once it is gone.
    const QPointer<NotchNotificationsEventsHandler> guard(this);
    NotificationsNotchCallbacks callbacks {
        .onAudioPlaybackStateChanged =
            [guard](bool isPlaying) {
                // Reported from inside the view: acted on at a later turn.
                QMetaObject::invokeMethod(
                    guard.data(),
                    [guard, isPlaying] {
                        if (NotchNotificationsEventsHandler* self = guard.data()) {
                            self->handleMessagesAudioPlaybackStateChanged(isPlaying);
                        }
                    },
                    Qt::QueuedConnection);
            },
        .onOpenMessage = weakly(this,
            [this](const MessagesMessage& message) {
                if (dependencies_.openMessage) {
                    dependencies_.openMessage(message);
                }
                hideTemporaryNotification();
            }),
        // A mail that could not be opened leaves its notice up.
        .onOpenMail = weakly(this,
            [this](const MailMessage& message) {
                if (dependencies_.openMail && dependencies_.openMail(message)) {
                    hideTemporaryNotification();
                }
            }),
        .onOpenSystemNotification = weakly(this,
            [this](const SystemNotificationModel& notification) {
                if (dependencies_.openSystemNotification) {
                    dependencies_.openSystemNotification(notification);
                }
                hideTemporaryNotification();
            }),
        .audioPlayer = [guard](const MessagesMessage& message) -> QObject* {
            NotchNotificationsEventsHandler* self = guard.data();
            return self ? self->audioPlayer(message) : nullptr;
        },
    };
    // The whole queue is sent again as new content after each change; its constant content id lets
    // observeMessagesPresentation() take this for the same presentation.
    dependencies_.notchViewModel.send(NotchState::showTemporaryNotification(
        std::make_shared<NotificationsNotchContent>(recent_, std::move(callbacks)), seconds));
}

bool NotchNotificationsEventsHandler::isQueueShown() const
{
    // The temporary slot can also hold other content, such as a drive notice, so the id is
    // compared.
    const NotchContentPointer& shown = dependencies_.notchViewModel.notchModel().temporaryNotificationContent;
    return shown && shown->id() == NotificationsNotchContent::contentID();
}

void NotchNotificationsEventsHandler::hideTemporaryNotification()
{
    dependencies_.notchViewModel.engine().hideTemporaryNotification();
}

void NotchNotificationsEventsHandler::holdVisibleNotificationsForLock()
{
    if (!isQueueShown() || recent_.isEmpty()) {
        return;
    }
    // Copied before hiding: once the queue has left the notch, recent_ is emptied. A notice
    // already held is not added twice.
    for (const AppNotificationItem& item : std::as_const(recent_)) {
        const QString id = item.id();
        if (std::none_of(
                held_.cbegin(), held_.cend(), [&id](const AppNotificationItem& held) { return held.id() == id; })) {
            held_.append(item);
        }
    }
    if (held_.size() > 2) {
        held_ = held_.mid(held_.size() - 2);
    }
    // A duration already set by a notice that present() held is kept.
    if (!heldDuration_) {
        heldDuration_ = double(dependencies_.settings.messagesNotificationDuration.value());
    }
    hideTemporaryNotification();
}

void NotchNotificationsEventsHandler::releaseHeldNotifications()
{
    if (held_.isEmpty()) {
        return;
    }
    // Both members are emptied before showing, so a later unlock does not release the same notices
    // again. A missing duration falls back to the Messages one.
    const QList<AppNotificationItem> taken = std::exchange(held_, {});
    const std::optional<double> duration = std::exchange(heldDuration_, std::nullopt);
    recent_ = taken.size() <= 2 ? taken : taken.mid(taken.size() - 2);
    showNotificationsNotification(duration);
}

void NotchNotificationsEventsHandler::handleMessagesAudioPlaybackStateChanged(bool isPlaying)
{
    // A report can arrive after the queue has left the notch, as it is delivered in a later turn;
    // the flag is cleared so that the next notice is not shown without end.
    if (!isQueueShown()) {
        isMessagesAudioPlaying_ = false;
        return;
    }
    // A repeated state is dropped, since it would only send the same queue again.
    if (isPlaying == isMessagesAudioPlaying_) {
        return;
    }
    isMessagesAudioPlaying_ = isPlaying;
    // Sent again to take up the new duration: endless on start, the scaled Messages duration on
    // stop.
    showNotificationsNotification(std::nullopt);
}

void NotchNotificationsEventsHandler::retireAudioPlayers()
{
    // The map is emptied first, so a later request builds a new player. deleteLater() leaves the
    // deletion to the event loop, as a player may still be running one of its own calls.
    for (const auto& [row, player] : std::exchange(audioPlayers_, {})) {
        player->deleteLater();
    }
}

QObject* NotchNotificationsEventsHandler::audioPlayer(const MessagesMessage& message)
{
    if (!dependencies_.audioPlayback) {
        return nullptr;
    }
    // Each row keeps its player while the queue is up, so content sent again on a playback change
    // finds the one already playing instead of starting a second. For a new row, the first audio
    // attachment with a file is used.
    auto found = audioPlayers_.find(message.rowID);
    if (found != audioPlayers_.end()) {
        return found->second;
    }
    for (const MessagesMessagePart& part : message.parts) {
        const MessagesAttachment* attachment = std::get_if<MessagesAttachment>(&part);
        if (attachment && attachment->kind == MessagesAttachment::Kind::audio && attachment->fileURL) {
            // The handler is the parent: players not retired go with it, and callers get a pointer
            // they do not own.
            auto* player = new MessagesAudioPlayer(
                *dependencies_.audioPlayback, attachment->fileURL->toLocalFile(), attachment->duration, this);
            return audioPlayers_.emplace(message.rowID, player).first->second;
        }
    }
    return nullptr;
}

void NotchNotificationsEventsHandler::setupListeners()
{
    SystemNotificationsInterceptor* interceptor = dependencies_.interceptor;
    if (!interceptor) {
        return;
    }
    interceptor->onNotificationReceived
        = weakly(this, [this](const SystemNotificationModel& notification) { handleSystemNotification(notification); });
    NotificationsSettingsStore& settings = dependencies_.settings;
    subscriptions_.add(settings.isSystemNotificationsEnabled.subscribe(
        this, [interceptor](const bool& enabled) { interceptor->setEnabled(enabled); }));
    subscriptions_.add(settings.isSystemNotificationsHideNativeEnabled.subscribe(
        this, [interceptor](const bool& hide) { interceptor->setHideNativeBanners(hide); }));
}

void NotchNotificationsEventsHandler::observeMessagesPresentation()
{
    // Seeded by hand because dropFirst leaves out the first value. The shared bool lets the
    // closure, whose call operator is const, remember the last state; only a change from shown to
    // hidden clears the queue, so other model updates leave it alone.
    auto wasShown = std::make_shared<bool>(isQueueShown());
    subscriptions_.add(dependencies_.notchViewModel.notchModelPublisher().subscribe(this,
        [this, wasShown](const NotchModel& model) {
            const NotchContentPointer& shown = model.temporaryNotificationContent;
            const bool isShown = shown && shown->id() == NotificationsNotchContent::contentID();
            if (isShown == *wasShown) {
                return;
            }
            *wasShown = isShown;
            // The notice left the screen: the next one starts a fresh queue.
            if (!isShown) {
                recent_.clear();
                retireAudioPlayers();
            }
        },
        {.dropFirst = true}));
}

void NotchNotificationsEventsHandler::observeLockState()
{
    NotchViewModel& notch = dependencies_.notchViewModel;
    // The signal is checked against the last known state, so a repeat neither holds nor releases
    // twice.
    auto wasLocked = std::make_shared<bool>(notch.isLocked());
    connect(&notch, &NotchSurfaceModel::isLockedChanged, this, [this, &notch, wasLocked] {
        const bool isLocked = notch.isLocked();
        if (isLocked == *wasLocked) {
            return;
        }
        *wasLocked = isLocked;
        if (isLocked) {
            holdVisibleNotificationsForLock();
        } else {
            releaseHeldNotifications();
        }
    });
}

} // namespace larkspire
