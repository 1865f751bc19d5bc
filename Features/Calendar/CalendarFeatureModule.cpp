/*
 * Assembles the upcoming-event feature in two stages: construction builds the platform services,
 * the model and the settings store, and the notch wiring then builds the events handler over them,
 * so it needs construction to have run. From then on the model's events, a change of the frontmost
 * application and the naming of the calendar application all lead to the handler, which is told
 * whether the model has an upcoming event. Only the model's events also submit or withdraw the
 * suggestion. The defaults, scheduler and settings pointers are borrowed from the environment, not
 * owned.
 */
#include "CalendarFeatureModule.h"

#include "CalendarApplication.h"
#include "CalendarSettingsStore.h"
#include "CalendarViewModel.h"
#include "NotchCalendarEventsHandler.h"

#include "Core/Events/CandidateSink.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveActiveApplicationSource.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveCalendarEventStore.h"
#include "Platform/InactiveDefaultApplications.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Platform/InactiveSoundFilePlayback.h"
#include "Platform/InactiveWorkspaceContextMonitor.h"
#include "Shared/Sounds/SoundThemePlayer.h"

namespace larkspire {

namespace {

// Puts the inactive twin where the factory left a service empty, so that the rest of the module
// can dereference each service without a null check.
template <typename Inactive, typename Service> void fillIn(std::unique_ptr<Service>& service)
{
    if (!service) {
        service = std::make_unique<Inactive>();
    }
}

// A suggestion of an event within this many seconds (or running) ranks high.
constexpr qint64 imminentSeconds = 300;

} // namespace

const QString CalendarFeatureModule::openCalendarAction = QStringLiteral("open_calendar");

CalendarFeatureModule::CalendarFeatureModule(CalendarPlatformFactory makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

// Members would otherwise be destroyed in reverse order of declaration, which takes the settings
// store before the model. The handler goes first because it refers to the model.
CalendarFeatureModule::~CalendarFeatureModule()
{
    // The handler and the model hold the platform's services.
    handler_.reset();
    viewModel_.reset();
}

std::optional<FeatureSettingsPage> CalendarFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.calendar.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/Calendar/Views/CalendarSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::calendar,
        .properties =
            [this] {
                // The pointers are read when the properties are asked for, not when the page is
                // described, so the page can be described before construction; asked for that
                // early, both would be null.
                return QVariantMap {
                    {QStringLiteral("calendarSettings"), QVariant::fromValue<QObject*>(settings_.get())},
                    {QStringLiteral("calendarModel"), QVariant::fromValue<QObject*>(viewModel_.get())}};
            },
        .place = QString(),
        .windowModels = {},
    };
}

void CalendarFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // This step and the settings step below use nothing of each other's, so either may run first.
    construction.add(QStringLiteral("calendarViewModel"), [this](FeatureEnvironment& environment) {
        platform_ = makePlatform_(environment.isRunningUITests);
        fillIn<InactiveCalendarEventStore>(platform_.store);
        fillIn<InactiveSoundFilePlayback>(platform_.soundPlayback);
        fillIn<InactiveApplicationActivator>(platform_.activator);
        fillIn<InactiveDefaultApplications>(platform_.defaultApplications);
        fillIn<InactiveDesktopWorkspace>(platform_.workspace);
        fillIn<InactiveActiveApplicationSource>(platform_.activeApplications);
        fillIn<InactiveWorkspaceContextMonitor>(platform_.frontmostChanges);
        fillIn<InactiveSleepCountingTimer>(platform_.refreshTimer);
        defaults_ = &environment.defaults;
        scheduler_ = &environment.scheduler;
        // The calendar's alert is the sound theme's completion sound.
        sound_ = std::make_unique<SoundThemePlayer>(*platform_.soundPlayback);
        // Built before the model, which takes a reference to it. The sound player and this object
        // are also declared before the model, so they outlive it, and the raw sound pointer
        // captured below stays good for the model's whole life.
        application_ = std::make_unique<CalendarApplication>(*platform_.defaultApplications, *platform_.activator);
        viewModel_ = std::make_unique<CalendarViewModel>(CalendarViewModel::Dependencies {
            .store = *platform_.store,
            .defaults = environment.defaults,
            .scheduler = environment.scheduler,
            .refreshTimer = *platform_.refreshTimer,
            .application = *application_,
            .workspace = *platform_.workspace,
            .playAlertSound = [sound = sound_.get()] { sound->play({QStringLiteral("complete")}); },
        });
        environment.services.calendar = viewModel_.get();
    });
    construction.add(QStringLiteral("calendarSettings"), [this](FeatureEnvironment& environment) {
        settingsViewModel_ = environment.settings;
        settings_ = std::make_unique<CalendarSettingsStore>(environment.defaults);
        // The services receive the addresses of settings inside the store, so these are good only
        // as long as the store lives.
        environment.services.calendarEnabled = &settings_->isCalendarLiveActivityEnabled;
        environment.services.calendarPermissionPending = &settings_->isPermissionPending;
        environment.settings->setReset(SettingsViewModel::ResetGroup::calendar, [this] { settings_->reset(); });
    });
}

void CalendarFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("calendar"), [this](NotchEventCoordinator& coordinator) {
            // The handler takes references into the model, the store and the platform, and the
            // pointers are dereferenced here unchecked: this phase must come after both
            // construction steps.
            handler_ = std::make_unique<NotchCalendarEventsHandler>(NotchCalendarEventsHandler::Dependencies {
                .notchViewModel = coordinator.notchViewModel(),
                .calendarViewModel = *viewModel_,
                .settings = *settings_,
                .application = settingsViewModel_->application(),
                .activeApplications = *platform_.activeApplications,
                .calendarApplication = *application_,
                .defaults = *defaults_,
            });
            // The model exists before the handler, so its way back to the handler can only be set
            // here. The raw pointer is fine because the destructor drops the model right after the
            // handler.
            viewModel_->hideActivity = [handler = handler_.get()] { handler->hideActivity(); };
            // Has to follow the creation of the handler, since it runs the handler once straight
            // away.
            followFrontmostApplication();
            // The module and action id are the same pair that submitCandidate() puts into the
            // suggestion, which ties the suggestion's action to this callback.
            coordinator.registerCandidateAction(
                ModuleID::calendar, openCalendarAction, [model = viewModel_.get()] { model->openCalendarEvent(); });
        });
    wiring.add(NotchFeatureWiring::Phase::observations, QStringLiteral("calendar"),
        [this](NotchEventCoordinator& coordinator) {
            // The delivered list is ignored; the activity and the suggestion both go by what the
            // model says now. Without a candidate sink the activity is still handled and only the
            // suggestion is left out.
            coordinator.routeUngated(viewModel_->events, [this, &coordinator](const QList<CalendarEvent>&) {
                handler_->handleCalendarEvent(viewModel_->hasUpcomingEvent());
                if (CandidateSink* candidates = coordinator.candidates()) {
                    submitCandidate(*candidates);
                }
            });
        });
}

// Both connections have the model as their context object, so Qt ends them when the model is
// destroyed.
void CalendarFeatureModule::followFrontmostApplication()
{
    // Close-at-focus: the calendar application coming to the front hides the activity, leaving it shows it again.
    const auto judge = [this] { handler_->handleCalendarEvent(viewModel_->hasUpcomingEvent()); };
    // The monitor hears the change on its own connection, before the source of the active application may have.
    QObject::connect(platform_.frontmostChanges.get(), &WorkspaceContextMonitor::activeApplicationChanged,
        viewModel_.get(), [this, judge] {
            platform_.activeApplications->activeWindowChanged();
            judge();
        });
    // An event judged before the desktop named its calendar application is judged again.
    QObject::connect(application_.get(), &CalendarApplication::resolved, viewModel_.get(), judge);
    // Started after connecting, so that no change is missed in between. The signals tell only of
    // changes, so the present state is judged once by hand.
    platform_.frontmostChanges->start();
    judge();
}

// Offers the next event as a suggestion. When nothing is upcoming the earlier suggestion is
// withdrawn, so that a past event does not linger.
void CalendarFeatureModule::submitCandidate(CandidateSink& candidates) const
{
    const std::optional<CalendarEvent>& next = viewModel_->nextEvent();
    if (!next || !viewModel_->hasUpcomingEvent()) {
        candidates.remove(ModuleID::calendar);
        return;
    }
    const QDateTime now = scheduler_->wallNow();
    // A running event has a negative distance and so counts as imminent: started two minutes ago
    // gives -120. Exactly 300 seconds ahead still ranks 80 and high; 301 ranks 62 and medium.
    const bool isImminent = now.secsTo(next->start) <= imminentSeconds;
    CandidateEvent candidate;
    candidate.id = QUuid::createUuid();
    candidate.module = ModuleID::calendar;
    candidate.kind = EventKind::suggestion;
    candidate.createdAt = now;
    // The end rather than the start, so that the suggestion can last while the event runs.
    candidate.expiresAt = next->end;
    candidate.deterministicPriority = isImminent ? 80 : 62;
    candidate.overrideClass = isImminent ? OverrideClass::high : OverrideClass::medium;
    candidate.title = viewModel_->displayTitle(*next);
    candidate.detail = viewModel_->formattedNextEventTime();
    candidate.action = CandidateAction {openCalendarAction, QStringLiteral("Open Calendar"), false};
    // The id above is new at each submission, while this stays the same for the same event.
    // Without an identifier the start time takes its place: a start at second 1700000000 gives
    // "calendar.1700000000".
    candidate.contentHash = u"calendar."
        + (next->identifier.isEmpty() ? QString::number(next->start.toSecsSinceEpoch()) : next->identifier);
    candidates.submit(candidate);
}

} // namespace larkspire
