#pragma once

// Captures the banners other programs send to the desktop's notification
// server while its switch is on and capture is requested, and hands each new
// one to `onNotificationReceived` as a SystemNotificationModel. It follows the
// server: a server that starts is attached to, one that leaves detaches it
// (the request stays). A banner seen again within 30 seconds (same sender,
// title and body) is delivered once. Each attachment is one run of the
// monitoring generation: banners of an earlier run do nothing. While hiding
// is on the server's own windows are moved off screen as they appear, where
// the window system allows it. Opening a captured notification brings its
// application forward; pressing the banner itself is unavailable here.
// Main thread only.

#include "BannerApplicationResolver.h"
#include "SystemNotificationModel.h"

#include "Core/FeatureServices/SystemNotificationsMonitoring.h"
#include "Foundation/MonitoringLifecycleGeneration.h"
#include "Foundation/Scheduler.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/NotificationBannerSource.h"
#include "Platform/NotificationWindowHider.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

struct SystemNotificationsPlatform {
    std::unique_ptr<NotificationBannerSource> banners;
    std::unique_ptr<NotificationWindowHider> hider;
    std::unique_ptr<InstalledApplications> installed;
    std::unique_ptr<RunningApplications> running;
    std::unique_ptr<ApplicationActivator> activator;
};

class SystemNotificationsInterceptor final : public QObject, public SystemNotificationsMonitoring {
    Q_OBJECT
public:
    static constexpr double duplicateWindowSeconds = 30.0;

    SystemNotificationsInterceptor(SystemNotificationsPlatform platform, const AccessibilityTrust& trust,
        Scheduler& scheduler, QObject* parent = nullptr);
    ~SystemNotificationsInterceptor() override;

    std::function<void(const SystemNotificationModel&)> onNotificationReceived;

    bool isEnabled() const { return isEnabled_; }
    // A change to true starts monitoring, to false stops it.
    void setEnabled(bool enabled);
    bool hideNativeBanners() const { return hideNativeBanners_; }
    void setHideNativeBanners(bool hide);
    // False where the desktop's banner windows cannot be moved.
    bool canHideNativeBanners() const { return platform_.hider->isAvailable(); }

    void startMonitoring();
    void stopMonitoring();
    void setMonitoringRequested(bool requested) override { isMonitoringRequested_ = requested; }
    void startMonitoringIfPossible() override;
    void detachMonitoring() override;

    // Brings the notification's application forward; false when none could be.
    bool open(const SystemNotificationModel& notification);

    bool isMonitoring() const { return isMonitoring_; }
    qint64 targetPID() const { return targetPID_; }
    const MonitoringLifecycleGeneration& monitoringGeneration() const { return monitoringGeneration_; }
    const BannerApplicationResolver& resolver() const { return resolver_; }

private:
    void attach(const NotificationServer& server, std::uint64_t generation);
    void finishAttaching(qint64 pid, std::uint64_t generation, bool attached);
    bool isCurrentRun(qint64 pid, std::uint64_t generation) const;
    void handleBanner(const PostedBanner& banner, qint64 pid, std::uint64_t generation);
    void pruneProcessedNotifications(double now);
    void updateHiding();

    SystemNotificationsPlatform platform_;
    const AccessibilityTrust& trust_;
    Scheduler& scheduler_;
    BannerApplicationResolver resolver_;
    qint64 targetPID_ = 0;
    // The server being attached to while the bus has not answered yet.
    std::optional<qint64> attachingPID_;
    bool isMonitoringRequested_ = false;
    bool isMonitoring_ = false;
    MonitoringLifecycleGeneration monitoringGeneration_;
    // De-duplication keys and when they were recorded (the scheduler's clock).
    QHash<QString, double> processedNotificationIDs_;
    bool isEnabled_ = true;
    bool hideNativeBanners_ = true;
};

} // namespace larkspire
