/*
 * Runs the life cycle of banner capture and turns each posted banner into a notification model.
 * Capture needs the switch, a request, permission and a running server;
 * startMonitoringIfPossible() checks all four and attaches, and the source's answer arrives in
 * finishAttaching(). Banners then pass through handleBanner(), which cleans the texts, drops
 * repeats, resolves the sender and calls the receiver. Callbacks carry the PID and generation they
 * were made for, and detachMonitoring() advances the generation, so late ones are ignored.
 */
#include "SystemNotificationsInterceptor.h"

#include "BannerIcon.h"
#include "BannerText.h"

#include "Foundation/Logging.h"

#include <QPointer>
#include <QUuid>

namespace larkspire {

LARKSPIRE_LOGGER(lcSystemNotifications, "larkspire.feature.systemnotifications")

namespace {

std::optional<QString> nonEmptyBannerText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The resolver refers to objects owned by `platform_`, not by the moved-from parameter.
// `platform_` must stay declared before `resolver_`, so that it is initialised first and destroyed
// last.
SystemNotificationsInterceptor::SystemNotificationsInterceptor(
    SystemNotificationsPlatform platform, const AccessibilityTrust& trust, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      platform_(std::move(platform)),
      trust_(trust),
      scheduler_(scheduler),
      resolver_(*platform_.installed, *platform_.running)
{
    connect(platform_.banners.get(), &NotificationBannerSource::notificationServerChanged, this, [this](bool running) {
        if (running) {
            qCDebug(lcSystemNotifications) << "Notification server launched";
            // The request outlives a server that leaves, so a returning server is attached to
            // without a new call from outside.
            startMonitoringIfPossible();
        } else {
            qCDebug(lcSystemNotifications) << "Notification server terminated";
            detachMonitoring();
        }
    });
}

SystemNotificationsInterceptor::~SystemNotificationsInterceptor()
{
    detachMonitoring();
}

// The switch starts out on, so a first setEnabled(true) changes nothing and does not start
// capture. Turning it off also clears the request, and turning it on again sets it.
void SystemNotificationsInterceptor::setEnabled(bool enabled)
{
    if (enabled == isEnabled_) {
        return;
    }
    // Must be set before startMonitoring(), which gives up while the switch reads off.
    isEnabled_ = enabled;
    if (enabled) {
        startMonitoring();
    } else {
        stopMonitoring();
    }
}

// The choice is remembered while detached and takes effect at the next successful attachment.
void SystemNotificationsInterceptor::setHideNativeBanners(bool hide)
{
    hideNativeBanners_ = hide;
    updateHiding();
}

void SystemNotificationsInterceptor::startMonitoring()
{
    isMonitoringRequested_ = true;
    startMonitoringIfPossible();
}

void SystemNotificationsInterceptor::stopMonitoring()
{
    isMonitoringRequested_ = false;
    detachMonitoring();
}

// May be called again whenever a condition could have changed. When one is missing it returns and
// leaves the request standing, so a later call can succeed.
void SystemNotificationsInterceptor::startMonitoringIfPossible()
{
    if (!isEnabled_ || !isMonitoringRequested_) {
        return;
    }
    if (!trust_.isProcessTrusted()) {
        qCDebug(lcSystemNotifications) << "Banner capture is not allowed. Interceptor will not start yet.";
        return;
    }
    const std::optional<NotificationServer> server = platform_.banners->notificationServer();
    if (!server) {
        qCDebug(lcSystemNotifications) << "Notification server not found.";
        return;
    }
    // Already attached to this server, or waiting for its answer. Starting over here would forget
    // the recorded banners and deliver repeats again.
    if ((isMonitoring_ && targetPID_ == server->processId) || attachingPID_ == server->processId) {
        return;
    }
    // Detaching advances the generation, so the current value must be read afterwards; one read
    // earlier would make the new run's callbacks stale from the start.
    detachMonitoring();
    attach(*server, monitoringGeneration_.current);
}

void SystemNotificationsInterceptor::detachMonitoring()
{
    // Advanced first, so that a callback arriving during the rest of the teardown already counts
    // as stale.
    monitoringGeneration_.advance();
    processedNotificationIDs_.clear();
    platform_.banners->detach();
    attachingPID_.reset();
    targetPID_ = 0;
    isMonitoring_ = false;
    // Comes after `isMonitoring_` is cleared, so the server's own banners are shown again once
    // nothing captures them.
    updateHiding();
}

void SystemNotificationsInterceptor::attach(const NotificationServer& server, std::uint64_t generation)
{
    const qint64 pid = server.processId;
    // Recorded before the call, because finishAttaching() accepts only an answer for this PID,
    // even one given before attach() returns.
    attachingPID_ = pid;
    platform_.banners->attach(
        server,
        [weak = QPointer(this), pid, generation](const PostedBanner& banner) {
            if (weak) {
                weak->handleBanner(banner, pid, generation);
            }
        },
        [weak = QPointer(this), pid, generation](bool attached) {
            if (weak) {
                weak->finishAttaching(pid, generation, attached);
            }
        });
}

void SystemNotificationsInterceptor::finishAttaching(qint64 pid, std::uint64_t generation, bool attached)
{
    // An answer for a run that was detached meanwhile is stale.
    if (!monitoringGeneration_.isCurrent(generation) || attachingPID_ != pid) {
        return;
    }
    // Cleared on failure too; otherwise the guard in startMonitoringIfPossible() would take the
    // attempt as still pending and block a retry.
    attachingPID_.reset();
    if (!attached) {
        qCWarning(lcSystemNotifications) << "Failed to attach to the notification server, PID" << pid;
        return;
    }
    targetPID_ = pid;
    isMonitoring_ = true;
    updateHiding();
    qCInfo(lcSystemNotifications) << "SystemNotificationsInterceptor successfully attached to the notification server"
                                  << "(PID:" << pid << ")";
}

bool SystemNotificationsInterceptor::isCurrentRun(qint64 pid, std::uint64_t generation) const
{
    return isEnabled_ && isMonitoring_ && targetPID_ == pid && monitoringGeneration_.isCurrent(generation);
}

// An entry aged exactly 30 seconds is erased. Repeats do not renew the time: a banner recorded at
// 0 is suppressed at 20 and delivered again at 31.
void SystemNotificationsInterceptor::pruneProcessedNotifications(double now)
{
    for (auto it = processedNotificationIDs_.begin(); it != processedNotificationIDs_.end();) {
        it = now - it.value() < duplicateWindowSeconds ? std::next(it) : processedNotificationIDs_.erase(it);
    }
}

void SystemNotificationsInterceptor::handleBanner(const PostedBanner& banner, qint64 pid, std::uint64_t generation)
{
    // Banners that arrive before the attachment is confirmed are dropped here as well, since
    // `isMonitoring_` is still false.
    if (!isCurrentRun(pid, generation)) {
        return;
    }
    const double now = scheduler_.now();
    pruneProcessedNotifications(now);
    const QString description = BannerText::plain(banner.appName, BannerText::maximumTitleCharacters);
    const QString title = BannerText::plain(banner.summary, BannerText::maximumTitleCharacters);
    const std::optional<QString> body
        = nonEmptyBannerText(BannerText::plain(banner.body, BannerText::maximumBodyCharacters));
    // The separator character keeps "ab" + "c" apart from "a" + "bc". The key uses the cleaned and
    // cut texts, so banners differing only in markup, icon or the part cut off count as the same.
    const QString key = QStringLiteral("content:") + description + QChar(0x1f) + title + QChar(0x1f) + QChar(0x1f)
        + body.value_or(QString());
    if (processedNotificationIDs_.contains(key)) {
        return;
    }
    processedNotificationIDs_.insert(key, now);

    const BannerIdentity identity = resolver_.identity(description, title, std::nullopt, banner.desktopEntry);
    SystemNotificationModel model {
        .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .appName = identity.appName,
        .title = identity.title,
        .subtitle = identity.subtitle,
        .body = body,
        .bundleIdentifier = identity.bundleIdentifier,
        // The application's own icon first; the banner's where its application gives none.
        .appIcon = identity.appIcon ? identity.appIcon : BannerIcon::usable(banner.icon),
        .receivedDate = scheduler_.wallNow(),
    };
    // The run is checked again after the lookups, so one that ended meanwhile delivers nothing.
    if (!isCurrentRun(pid, generation)) {
        return;
    }
    // Banner texts are private: only their lengths are logged.
    qCInfo(lcSystemNotifications) << "Captured system notification: name" << model.appName.size() << "title"
                                  << model.title.size() << "body" << (model.body ? model.body->size() : 0)
                                  << "characters";
    if (onNotificationReceived) {
        onNotificationReceived(model);
    }
}

// A stored id is final: if it cannot be opened, the name is not tried. Without one, the name is
// resolved again now, so an application started or installed since the capture can still be found.
bool SystemNotificationsInterceptor::open(const SystemNotificationModel& notification)
{
    if (notification.bundleIdentifier) {
        return platform_.activator->openOrActivate(*notification.bundleIdentifier);
    }
    const BannerApplicationInfo running = resolver_.resolveAppInfo(notification.appName);
    return running.bundleID && platform_.activator->openOrActivate(*running.bundleID);
}

// Hiding needs a live attachment as well as the setting; otherwise banners would vanish from the
// screen without being captured.
void SystemNotificationsInterceptor::updateHiding()
{
    platform_.hider->setHiding(isMonitoring_ && hideNativeBanners_);
}

} // namespace larkspire
