#pragma once

// Starts and stops clipboard capture and applies the user's settings to it:
// the excluded applications join the built-in exclusions, the history switch
// goes to the service (switching it off clears the unpinned history), and the
// retention limit goes to the database. Main thread only.

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Subscription.h"

#include <QStringList>

namespace larkspire {

class ClipboardCaptureSettings;
class ClipboardService;

class ClipboardCaptureCoordinator final : public MonitoredFeature {
public:
    ClipboardCaptureCoordinator(ClipboardService& service, ClipboardCaptureSettings& settings);

    void startMonitoring() override;
    void stopMonitoring() override;
    bool isRunning() const { return isRunning_; }

private:
    void applyExclusions(const QStringList& excluded);
    void applyHistorySwitch(bool isEnabled);
    void applyRetention(qint64 limit);

    ClipboardService& service_;
    ClipboardCaptureSettings& settings_;
    SubscriptionBag subscriptions_;
    bool isRunning_ = false;
};

} // namespace larkspire
