#pragma once

// Turns new mail, messages, captured banners and drive events into notch
// notices. Mail, Messages and banners share one queue of the two newest
// notices, shown together as "messages.notification" for the source's
// display time times the temporary-activity scale; while the screen is
// locked they are held and shown once it unlocks; while an audio message of
// the notice plays, the notice stays. A drive event is a notice of its own,
// neither queued nor held nor scaled. Each event reads the settings as they
// are at that moment; a source switched off drops its events. Banners of
// Mail or Messages are dropped while that source's own notices are on.
// Main thread only.

#include "AppNotificationItem.h"

#include "Features/ExternalDrives/ExternalDriveModel.h"
#include "Foundation/Subscription.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace larkspire {

class AudioMessagePlayback;
class MessagesAudioPlayer;
class NotchViewModel;
class NotificationsSettingsStore;
class SettingsViewModel;
class SystemNotificationsInterceptor;

class NotchNotificationsEventsHandler final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        NotchViewModel& notchViewModel;
        const SettingsViewModel& settingsViewModel;
        NotificationsSettingsStore& settings;
        std::function<void(const MessagesMessage&)> openMessage;
        // True when the message was handed to a program to open.
        std::function<bool(const MailMessage&)> openMail;
        std::function<void(const SystemNotificationModel&)> openSystemNotification;
        std::function<void(const QUrl&)> openVolume;
        std::function<void(const QUrl&)> ejectVolume;
        // Its switches follow the settings and its banners come here; absent: no banners.
        SystemNotificationsInterceptor* interceptor = nullptr;
        // Plays audio messages; absent: they cannot be played.
        AudioMessagePlayback* audioPlayback = nullptr;
    };

    explicit NotchNotificationsEventsHandler(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchNotificationsEventsHandler() override;

    void handleMailMessage(const MailMessage& message);
    void handleMessagesMessage(const MessagesMessage& message);
    void handleSystemNotification(const SystemNotificationModel& notification);
    void handleExternalDriveEvent(const ExternalDriveModel& drive);

    const QList<AppNotificationItem>& recentNotifications() const { return recent_; }
    const QList<AppNotificationItem>& heldNotifications() const { return held_; }
    bool isMessagesAudioPlaying() const { return isMessagesAudioPlaying_; }

private:
    void present(const AppNotificationItem& item, double duration);
    void showNotificationsNotification(std::optional<double> duration);
    void holdVisibleNotificationsForLock();
    void releaseHeldNotifications();
    void handleMessagesAudioPlaybackStateChanged(bool isPlaying);
    bool isQueueShown() const;
    void hideTemporaryNotification();
    void setupListeners();
    void observeMessagesPresentation();
    void observeLockState();
    // Kept for as long as the notice shows, so a replaced notice keeps playing.
    QObject* audioPlayer(const MessagesMessage& message);
    void retireAudioPlayers();

    Dependencies dependencies_;
    QList<AppNotificationItem> recent_;
    QList<AppNotificationItem> held_;
    std::optional<double> heldDuration_;
    bool isMessagesAudioPlaying_ = false;
    // Children of the handler. A view may still hold a retired one, so it goes
    // at a later turn; those left when the handler goes (at a quit, after the
    // event loop's end) go with it, each stopping and waiting for its
    // background work before the playback they use is released.
    std::map<qint64, MessagesAudioPlayer*> audioPlayers_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
