#pragma once

// Turns the Do Not Disturb manager's published state into one FocusEvent per
// real change: the three values are joined, the value present at start is
// dropped, bursts settle for 50 ms, repeats are suppressed, and a Focus
// reported on without a mode's identity is announced as Do Not Disturb when
// none arrives within 0.6 seconds. Stopping forgets what was announced, so a
// restart announces a Focus that is still on. Main thread only.

#include "FocusEvent.h"

#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <functional>
#include <optional>

namespace larkspire {

class DoNotDisturbManager;

class FocusService {
public:
    static constexpr double debounceInterval = 0.05;
    static constexpr double metadataGracePeriod = 0.6;

    FocusService(DoNotDisturbManager& manager, Scheduler& scheduler);

    std::function<void(const FocusEvent&)> onEvent;

    void start();
    void stop();
    bool isStarted() const { return isStarted_; }

private:
    void stateChanged();
    void decide();
    void emitFocusOn(FocusModeType mode);
    void publish(const FocusEvent& event);
    void schedulePendingFallback();

    DoNotDisturbManager& manager_;
    Scheduler& scheduler_;
    SubscriptionBag subscriptions_;
    DelayedTask debounce_;
    DelayedTask pendingFallback_;
    std::optional<bool> lastActiveState_;
    std::optional<FocusModeType> lastModeType_;
    bool isStarted_ = false;
};

} // namespace larkspire
