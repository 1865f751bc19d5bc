/*
 * Builds the timer objects, connects them to the notch and offers their settings and home pages.
 * Construction fills the members that the later wiring steps dereference, so it has to run first.
 * Wiring then makes the handlers and the suggestions, routes the view models' events and states
 * into them, and finally watches the live activity switch. The lambdas capture this module or raw
 * pointers to what it owns, so it must outlive their use.
 */
#include "TimerFeatureModule.h"

#include "ClockAppOpener.h"
#include "LocalTimerViewModel.h"
#include "NotchLocalTimerEventsHandler.h"
#include "NotchTimerEventsHandler.h"
#include "TimerCandidates.h"
#include "TimerNotchContent.h"
#include "TimerSettingsModel.h"
#include "TimerSoundPlayer.h"
#include "TimerViewModel.h"

#include "Core/Events/CandidateSink.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

TimerFeatureModule::TimerFeatureModule(TimerPlatformFactory makePlatform, MonitorFactory makeMonitor)
    : makePlatform_(std::move(makePlatform)), makeMonitor_(std::move(makeMonitor))
{
}

// After this body the members go in reverse order of declaration. The view models and the sound
// player therefore go before platform_, whose services they were built on, and the Clock view
// model goes before the opener its callback points to.
TimerFeatureModule::~TimerFeatureModule()
{
    // The handlers first: they point into the view models.
    localTimerHandler_.reset();
    timerHandler_.reset();
}

QList<FeatureSettingsPage> TimerFeatureModule::settingsSubPages() const
{
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.timer.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/TimerSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::timer,
        .properties =
            [this] {
                // Read when the page asks for its properties, not when it is listed; before
                // construction has run both values are null objects.
                return QVariantMap {
                    {QStringLiteral("settings"),
                        QVariant::fromValue<QObject*>(settings_ ? &settings_->mediaAndFiles() : nullptr)},
                    {QStringLiteral("sounds"), QVariant::fromValue<QObject*>(settingsModel_.get())},
                };
            },
        .place = QStringLiteral("timer"),
        .windowModels = {},
    }};
}

std::optional<FeatureHomePage> TimerFeatureModule::homePage() const
{
    // The view model is looked up each time the view is described, so the page can be declared
    // before construction.
    return FeatureHomePage {QStringLiteral("localTimer"), [this] {
                                return NotchViewDescription {QmlModuleImports::url(qmlModule(),
                                                                 QStringLiteral("Views/LocalTimerSetupNotchView.qml")),
                                    localTimerViewModel_.get(), {}};
                            }};
}

void TimerFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // The order inside matters: the opener and the sound player need platform_, and the settings
    // model needs settings_ and the sound player. The workspace, activator, scheme handlers and
    // sound playback are dereferenced unchecked, so the factory has to supply them.
    construction.add(QStringLiteral("timerViewModel"), [this](FeatureEnvironment& environment) {
        platform_ = makePlatform_();
        settings_ = environment.settings;
        scheduler_ = &environment.scheduler;
        opener_
            = std::make_unique<ClockAppOpener>(*platform_.workspace, *platform_.activator, *platform_.schemeHandlers);
        soundPlayer_ = std::make_unique<TimerSoundPlayer>(*platform_.soundPlayback);
        // This desktop has no Clock app, timer daemon or unified log to follow.
        timerViewModel_ = std::make_unique<TimerViewModel>(
            makeMonitor_ ? makeMonitor_() : std::make_unique<InactiveClockTimerMonitor>(),
            std::make_unique<InactiveClockTimerController>(), environment.scheduler);
        timerViewModel_->setOpenClock([opener = opener_.get()] { opener->openClock(); });
        // Of the platform services used here, this one may be absent. The local timer takes it by
        // reference, so an inactive one fills the gap.
        if (!platform_.localTimerEnd) {
            platform_.localTimerEnd = std::make_unique<InactiveSleepCountingTimer>();
        }
        localTimerViewModel_ = std::make_unique<LocalTimerViewModel>(
            environment.defaults, environment.scheduler, *platform_.localTimerEnd);
        // The last argument tells the settings model whether a monitor factory was passed in.
        settingsModel_ = std::make_unique<TimerSettingsModel>(
            settings_->mediaAndFiles(), *soundPlayer_, static_cast<bool>(makeMonitor_));
        // Lends a plain pointer; ownership stays with this module.
        environment.services.timer = timerViewModel_.get();
    });
}

void TimerFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    const QString timer = QStringLiteral("timer");
    const QString localTimer = QStringLiteral("localTimer");
    // Both handler steps must be done before the routes deliver anything, since the routes
    // dereference what they make. The Clock route also uses candidates_, which the local timer's
    // step creates.
    wiring.add(Phase::handlers, timer, [this](NotchEventCoordinator& coordinator) {
        timerHandler_ = std::make_unique<NotchTimerEventsHandler>(NotchTimerEventsHandler::Dependencies {
            .notchViewModel = coordinator.notchViewModel(),
            .timerViewModel = *timerViewModel_,
            .settingsViewModel = *settings_,
            .localTimerViewModel = *localTimerViewModel_,
            .activeApplications = *platform_.activeApplications,
            .scheduler = *scheduler_,
            .openClockApp = [opener = opener_.get()] { opener->openClockApp(); },
        });
    });
    wiring.add(Phase::handlers, localTimer, [this](NotchEventCoordinator& coordinator) {
        localTimerHandler_ = std::make_unique<NotchLocalTimerEventsHandler>(
            coordinator.notchViewModel(), *localTimerViewModel_, *timerViewModel_, *settings_, *soundPlayer_);
        candidates_ = std::make_unique<TimerCandidates>(*timerViewModel_, *localTimerViewModel_, *scheduler_);
        coordinator.registerCandidateAction(
            ModuleID::timer, TimerCandidates::openClockAction, [opener = opener_.get()] { opener->openClockApp(); });
        // The suggestion is withdrawn by hand after the restart, because followLocalTimer merely
        // records a timer that runs again and would leave the suggestion until its 60 seconds are
        // over.
        coordinator.registerCandidateAction(
            ModuleID::timer, TimerCandidates::restartLocalTimerAction, [this, &coordinator] {
                localTimerHandler_->restartFinishedTimer();
                if (CandidateSink* candidates = coordinator.candidates()) {
                    candidates->remove(ModuleID::timer);
                }
            });
    });
    wiring.add(Phase::routes, timer, [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(timerViewModel_->event, [this, &coordinator](TimerEvent event) {
            timerHandler_->handleTimer(event);
            // The notch is updated whether or not a sink exists; only the suggestion is skipped
            // without one.
            if (CandidateSink* candidates = coordinator.candidates()) {
                candidates_->followClockTimer(event, *candidates);
            }
        });
    });
    wiring.add(Phase::routes, localTimer, [this](NotchEventCoordinator& coordinator) {
        coordinator.routeUngated(localTimerViewModel_->state, [this, &coordinator](LocalTimerState state) {
            localTimerHandler_->handleLocalTimerStateChanged(state);
            // The sink is passed on even when null, so that the record of whether the local timer
            // was active stays correct without it.
            candidates_->followLocalTimer(state, coordinator.candidates());
        });
    });
    wiring.add(Phase::settingsObservations, timer,
        [this](NotchEventCoordinator& coordinator) { observeSettings(coordinator); });
}

void TimerFeatureModule::observeSettings(NotchEventCoordinator& coordinator)
{
    NotchViewModel& notch = coordinator.notchViewModel();
    // Dropping the first value keeps the subscription itself from showing or hiding anything; only
    // a real change of the switch acts.
    observations_.add(settings_->mediaAndFiles().isTimerLiveActivityEnabled.subscribe(timerHandler_.get(),
        [this, &notch](const bool& enabled) {
            if (!enabled) {
                notch.send(NotchState::hideLiveActivity(TimerNotchContent::clockContentID()));
            } else if (timerViewModel_->snapshot.value()) {
                // Goes through handleTimer rather than showing directly, so switching on still
                // yields to a local timer in use and to close-at-focus.
                timerHandler_->handleTimer(TimerEvent::started);
            }
        },
        {.dropFirst = true, .dropDuplicates = true}));
}

} // namespace larkspire
