/*
 * Connects the reminder store to the rest of the app. The construction step builds the wake
 * events, the store and the panel model in that order, as each needs the one before, and points
 * the store's onDue at suggest(). The suggestion carries the reminder's own id, by which the
 * handler registered in the notch wiring finds the reminder to delete. The monitor and wiring
 * steps use the store, so construction has to run first.
 */
#include "RemindersFeatureModule.h"

#include "LocalReminderStore.h"
#include "RemindersPanelModel.h"

#include "Core/Events/CandidateSink.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Platform/SystemWakeEvents.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

// suggest() puts this name into the action and the wiring registers the handler under it; the two
// must match for "Done" to reach the store.
const QString completeReminderAction = QStringLiteral("complete_reminder");
constexpr qint64 reminderSuggestionSeconds = 300;

} // namespace

RemindersFeatureModule::RemindersFeatureModule(WakeFactory makeWake) : makeWake_(std::move(makeWake))
{
}

RemindersFeatureModule::~RemindersFeatureModule()
{
    // The model reads the store, and the store stops its wake events.
    panelModel_.reset();
    store_.reset();
}

std::optional<FeatureHomePage> RemindersFeatureModule::homePage() const
{
    // The panel model is looked up when the page is asked for, not when it is declared.
    return FeatureHomePage {QStringLiteral("reminders"), [this] {
                                return NotchViewDescription {
                                    QmlModuleImports::url(qmlModule(), QStringLiteral("Views/LocalRemindersView.qml")),
                                    panelModel_.get(), {}};
                            }};
}

void RemindersFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("reminderStore"), [this](FeatureEnvironment& environment) {
        wake_ = makeWake_(environment.isRunningUITests);
        store_ = std::make_unique<LocalReminderStore>(LocalReminderStore::defaultPath(), environment.scheduler, *wake_);
        panelModel_ = std::make_unique<RemindersPanelModel>(*store_, environment.scheduler);
        // The sink is looked up each time a reminder falls due. If there is none, no suggestion
        // appears, though the store has already marked the reminder as notified.
        store_->onDue
            = [services = &environment.services, scheduler = &environment.scheduler](const LocalReminder& reminder) {
                  if (services->candidates) {
                      suggest(*services->candidates, reminder, scheduler->wallNow());
                  }
              };
        // A ClearFailure from the store passes on to whoever calls this.
        environment.services.localData.clearReminders = [store = store_.get()] { store->clear(); };
    });
}

void RemindersFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // store_ is null until the construction step has run.
    monitors.add({.name = name(), .monitor = store_.get(), .switches = {}, .runs = {}});
}

void RemindersFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("reminders"), [this](NotchEventCoordinator& coordinator) {
            coordinator.registerCandidateAction(ModuleID::reminders, completeReminderAction,
                [store = store_.get(), &coordinator](const CandidateEvent& candidate) {
                    // The suggestion is taken down only once the shortened list is saved, so a
                    // refused save leaves it up. remove() also succeeds when the reminder is
                    // already gone, for example completed on the page, so "Done" still clears it.
                    if (store->remove(candidate.id) && coordinator.candidates()) {
                        coordinator.candidates()->remove(ModuleID::reminders);
                    }
                });
        });
}

// Builds the suggestion and submits it. It expires 300 seconds, five minutes, after `now`, the
// moment of handing out, and not after the due time, which may be long past following a sleep.
void RemindersFeatureModule::suggest(CandidateSink& candidates, const LocalReminder& reminder, const QDateTime& now)
{
    CandidateEvent candidate;
    candidate.id = reminder.id;
    candidate.module = ModuleID::reminders;
    candidate.kind = EventKind::milestone;
    candidate.createdAt = now;
    candidate.expiresAt = now.addSecs(reminderSuggestionSeconds);
    candidate.deterministicPriority = 90;
    candidate.overrideClass = OverrideClass::high;
    candidate.title = reminder.title;
    candidate.detail = QStringLiteral("Reminder due");
    candidate.action = CandidateAction {completeReminderAction, QStringLiteral("Done"), false};
    candidate.contentHash = reminder.idString();
    candidates.submit(candidate);
}

} // namespace larkspire
