#pragma once

// Mirrors the Clock app's timer as "clock.timer": shown on each started or
// updated event while its switch is on, hidden when it stops or the switch is
// off, left alone while the local timer runs or is paused. With close-at-focus
// on it stays out of the notch while the Clock app is the frontmost
// application; the frontmost application is read at each event and, while a
// Clock snapshot exists, every second. Decides afresh from the view models and
// the settings each time. Main thread only.

#include "TimerEvent.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class ActiveApplicationSource;
class LocalTimerViewModel;
class NotchViewModel;
class SettingsViewModel;
class TimerViewModel;

class NotchTimerEventsHandler final : public QObject {
    Q_OBJECT
public:
    static constexpr double frontmostApplicationInterval = 1.0;

    struct Dependencies {
        NotchViewModel& notchViewModel;
        TimerViewModel& timerViewModel;
        SettingsViewModel& settingsViewModel;
        LocalTimerViewModel& localTimerViewModel;
        ActiveApplicationSource& activeApplications;
        Scheduler& scheduler;
        std::function<void()> openClockApp;
    };

    explicit NotchTimerEventsHandler(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchTimerEventsHandler() override;

    void handleTimer(TimerEvent event);
    void handleFrontmostApplicationChange();

private:
    bool isClockAppFrontmost() const;
    bool isLocalTimerInUse() const;
    void followFrontmostApplication(bool hasSnapshot);
    void scheduleFrontmostPoll();
    void pollFrontmostApplication();

    Dependencies dependencies_;
    std::optional<QString> lastFrontmost_;
    DelayedTask frontmostPoll_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
