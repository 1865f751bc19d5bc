#pragma once

// The local reminders: the one store (its file in the user's data folder),
// watched as a monitor that always runs, whose due reminders become the Smart
// suggestion "Reminder due" with the action "complete_reminder" ("Done"),
// which deletes the reminder; emptied with the local data; and the home page
// "reminders" with its panel.

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

class CandidateSink;
class LocalReminderStore;
struct LocalReminder;
class RemindersPanelModel;
class SystemWakeEvents;

class RemindersFeatureModule final : public FeatureModule {
public:
    // Builds what tells the store of wakes; under UI tests it is handed true.
    using WakeFactory = std::function<std::unique_ptr<SystemWakeEvents>(bool isRunningUITests)>;

    explicit RemindersFeatureModule(WakeFactory makeWake);
    ~RemindersFeatureModule() override;

    QString name() const override { return QStringLiteral("Reminders"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Reminders"); }
    std::optional<ModuleID> smartModule() const override { return ModuleID::reminders; }
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    LocalReminderStore* store() const { return store_.get(); }
    RemindersPanelModel* panelModel() const { return panelModel_.get(); }

    // The suggestion of a reminder that fell due at `now`.
    static void suggest(CandidateSink& candidates, const LocalReminder& reminder, const QDateTime& now);

private:
    WakeFactory makeWake_;
    std::unique_ptr<SystemWakeEvents> wake_;
    std::unique_ptr<LocalReminderStore> store_;
    std::unique_ptr<RemindersPanelModel> panelModel_;
};

} // namespace larkspire
