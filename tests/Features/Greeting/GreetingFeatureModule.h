#pragma once

// A small feature that shows how one joins the program from its own folder:
// two settings with their defaults and reset group, a priority row, a Smart
// module with a candidate action, a monitor started by its switch, a gated
// event route to its handler, a notch view and a settings page.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class GreetingEventsHandler;
class GreetingSettingsStore;
class GreetingViewModel;

class GreetingFeatureModule final : public FeatureModule {
public:
    static const ModuleID smartModuleID;
    static const SettingsViewModel::ResetGroup resetGroup;

    GreetingFeatureModule();
    ~GreetingFeatureModule() override;

    QString name() const override { return QStringLiteral("Greeting"); }
    QVariantMap defaultValues() const override;
    QList<NotchContentPriority::Row> priorityRows() const override;
    std::optional<ModuleID> smartModule() const override { return smartModuleID; }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Tests.Greeting"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    GreetingSettingsStore* settings() const { return settings_.get(); }
    GreetingViewModel* viewModel() const { return viewModel_.get(); }

private:
    std::unique_ptr<GreetingSettingsStore> settings_;
    std::unique_ptr<GreetingViewModel> viewModel_;
    std::unique_ptr<GreetingEventsHandler> handler_;
};

} // namespace larkspire
