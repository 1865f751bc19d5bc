/*
 * Registers one construction step that builds the sampling view model and then the page model on
 * top of it, and describes the settings sub-page and the home page that show them. The page
 * descriptions hold callbacks that capture the module and read its members when they run, not when
 * the pages are listed. The module owns both models, so it has to outlive those callbacks.
 */
#include "SystemStatsFeatureModule.h"

#include "SystemStatsPageModel.h"
#include "SystemStatsViewModel.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Platform/ApplicationActivator.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

const SettingsViewModel::ResetGroup SystemStatsFeatureModule::resetGroup {QStringLiteral("systemStats")};

SystemStatsFeatureModule::SystemStatsFeatureModule(std::unique_ptr<ApplicationActivator> activator, QString procRoot)
    : activator_(std::move(activator)), procRoot_(std::move(procRoot))
{
}

SystemStatsFeatureModule::~SystemStatsFeatureModule()
{
    // The page model holds a reference to the view model, so it goes first.
    pageModel_.reset();
    viewModel_.reset();
}

QList<FeatureSettingsPage> SystemStatsFeatureModule::settingsSubPages() const
{
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.systemStats.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/SystemStatsSettingsView.qml")),
        .resetGroup = resetGroup,
        .properties =
            [this] {
                // settings_ stays null until the construction step has run; until then the page
                // gets a null store.
                return QVariantMap {{QStringLiteral("store"),
                    QVariant::fromValue<QObject*>(settings_ ? &settings_->homePage() : nullptr)}};
            },
        .place = QStringLiteral("systemStats"),
        .windowModels = {},
    }};
}

std::optional<FeatureHomePage> SystemStatsFeatureModule::homePage() const
{
    return FeatureHomePage {QStringLiteral("systemStats"), [this] {
                                return NotchViewDescription {QmlModuleImports::url(qmlModule(),
                                                                 QStringLiteral("Views/SystemStatsPageNotchView.qml")),
                                    pageModel_.get(), {}};
                            }};
}

void SystemStatsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("systemStatsViewModel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        HomePageSettingsStore& homePage = settings_->homePage();
        // The reset and the interval callback below hold the store by reference, so the store must
        // outlive both.
        settings_->setReset(resetGroup, [&homePage] { homePage.resetSystemStats(); });
        viewModel_ = std::make_unique<SystemStatsViewModel>(ProcSystemStats(procRoot_), environment.scheduler,
            [&homePage] { return homePage.systemStatsRefreshInterval.value(); });
        // Dereferences viewModel_, so this must follow its creation.
        pageModel_
            = std::make_unique<SystemStatsPageModel>(*viewModel_, homePage, environment.notchViewModel(), *activator_);
    });
}

} // namespace larkspire
