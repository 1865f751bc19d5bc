#pragma once

// The timers as the program assembles them: the Clock timer view model (with
// the inactive Clock monitor and controller: this desktop has no Clock app,
// timer daemon or unified log, so nothing polls), handed to the shell, which
// starts and stops it with "settings.live.timer"; the local countdown and
// pomodoro timer; the alert sound player; the two events handlers with the
// Clock timer's gated route and the local timer's ungated one, each followed by
// the timer's Smart suggestion, and the suggestions' actions; the views, the
// local timer's setup page among the home pages and the Timer settings sub-page.
// The platform's services come from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/TimerPlatformServices.h"

#include <functional>
#include <memory>

namespace larkspire {

class ClockAppOpener;
class ClockTimerMonitoring;
class LocalTimerViewModel;
class NotchEventCoordinator;
class NotchLocalTimerEventsHandler;
class NotchTimerEventsHandler;
class Scheduler;
class TimerCandidates;
class TimerSettingsModel;
class TimerSoundPlayer;
class TimerViewModel;

class TimerFeatureModule final : public FeatureModule {
public:
    using MonitorFactory = std::function<std::unique_ptr<ClockTimerMonitoring>()>;

    // `makeMonitor` builds the Clock timer's monitor; absent: the inactive one.
    explicit TimerFeatureModule(TimerPlatformFactory makePlatform, MonitorFactory makeMonitor = {});
    ~TimerFeatureModule() override;

    QString name() const override { return QStringLiteral("Timer"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Timer"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;
    // The local timer's setup page, "localTimer".
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    TimerViewModel* timerViewModel() const { return timerViewModel_.get(); }
    LocalTimerViewModel* localTimerViewModel() const { return localTimerViewModel_.get(); }
    TimerSoundPlayer* soundPlayer() const { return soundPlayer_.get(); }
    NotchTimerEventsHandler* timerHandler() const { return timerHandler_.get(); }
    NotchLocalTimerEventsHandler* localTimerHandler() const { return localTimerHandler_.get(); }
    TimerSettingsModel* settingsModel() const { return settingsModel_.get(); }

private:
    void observeSettings(NotchEventCoordinator& coordinator);

    TimerPlatformFactory makePlatform_;
    MonitorFactory makeMonitor_;
    TimerPlatformServices platform_;
    SettingsViewModel* settings_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<ClockAppOpener> opener_;
    std::unique_ptr<TimerSoundPlayer> soundPlayer_;
    std::unique_ptr<TimerViewModel> timerViewModel_;
    std::unique_ptr<LocalTimerViewModel> localTimerViewModel_;
    std::unique_ptr<NotchTimerEventsHandler> timerHandler_;
    std::unique_ptr<NotchLocalTimerEventsHandler> localTimerHandler_;
    std::unique_ptr<TimerCandidates> candidates_;
    std::unique_ptr<TimerSettingsModel> settingsModel_;
    SubscriptionBag observations_;
};

} // namespace larkspire
