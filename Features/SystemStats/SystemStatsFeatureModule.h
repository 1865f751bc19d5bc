#pragma once

// The system stats home page "systemStats" (CPU and memory from /proc,
// sampled only while the page is on screen) and its settings sub-page, which
// resets by HomePageSettingsStore::resetSystemStats().

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class ApplicationActivator;
class SettingsViewModel;
class SystemStatsPageModel;
class SystemStatsViewModel;

class SystemStatsFeatureModule final : public FeatureModule {
public:
    static const SettingsViewModel::ResetGroup resetGroup;

    // `procRoot`: where "stat" and "meminfo" are read.
    explicit SystemStatsFeatureModule(
        std::unique_ptr<ApplicationActivator> activator, QString procRoot = QStringLiteral("/proc"));
    ~SystemStatsFeatureModule() override;

    QString name() const override { return QStringLiteral("SystemStats"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.SystemStats"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;

    SystemStatsViewModel* viewModel() const { return viewModel_.get(); }
    SystemStatsPageModel* pageModel() const { return pageModel_.get(); }

private:
    std::unique_ptr<ApplicationActivator> activator_;
    QString procRoot_;
    SettingsViewModel* settings_ = nullptr;
    std::unique_ptr<SystemStatsViewModel> viewModel_;
    std::unique_ptr<SystemStatsPageModel> pageModel_;
};

} // namespace larkspire
