#pragma once

// The composition root: the one object that creates the long-lived services of
// the program, wires the few that depend on each other and hands them out.
// Exactly one exists per process; the application delegate creates it and
// keeps it. Some members are built by the constructor; the others on first use
// and kept from then on.
//
// Under tests (the "-ui-testing" argument, or the test runner) the objects that
// touch the system are replaced by their inactive twins.

#include "App/FeatureModules.h"
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "Core/Data/LocalDataStoreError.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureCatalog.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Core/FeatureServices/FeatureServiceRegistry.h"
#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Core/Updates/SoftwareUpdater.h"
#include "Foundation/EventLoopScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/FullDiskAccessAuthorization.h"
#include "Platform/InactiveSoftwareUpdateFramework.h"
#include "Platform/LockScreenMonitoring.h"
#include "Platform/LoginItemService.h"
#include "Platform/MotionPreferences.h"
#include "Platform/OverlayWindowSystem.h"
#include "Platform/ScreenProvider.h"
#include "Platform/SkyLightOperator.h"
#include "Platform/WorkspaceContextMonitor.h"
#include "Shared/Screens/NotchScreens.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace larkspire {

class KeychainVault;
class LocalDataStore;
class NotchEventCoordinator;
class NotchViewModel;
class PriorityEngine;
class SecretStore;
class UserDefaults;

class AppContainer : public QObject {
    Q_OBJECT
public:
    // `defaults` is the program's settings domain and must outlive the container.
    // The features' tables are assembled from `modules` before any settings
    // store is built, and their construction steps run in the composition order.
    // The keyring is reached through the keychain module at `keychainModulePath`,
    // by default the one beside the program.
    AppContainer(UserDefaults& defaults, std::optional<bool> isRunningUITests,
        std::optional<QString> localDataStorePath, FeatureModuleList modules = makeFeatureModules(),
        const std::optional<QString>& keychainModulePath = std::nullopt, QObject* parent = nullptr);
    ~AppContainer() override;

    // The test flag as given, else from the launch arguments, else the test runner.
    static bool resolveTestFlag(std::optional<bool> given);

    // Whether the inactive twins were built.
    bool isRunningUITests() const { return isRunningUITests_; }
    UserDefaults& defaults() { return defaults_; }
    Scheduler& scheduler() { return scheduler_; }
    NotificationCenter& notifications() { return NotificationCenter::defaultCenter(); }
    ScreenProvider& screenProvider() { return *screenProvider_; }
    NotchScreens& notchScreens() { return *notchScreens_; }
    OverlayWindowSystem& overlayWindowSystem() { return *overlayWindowSystem_; }
    SkyLightOperator& skyLightOperator() { return *skyLightOperator_; }
    ApplicationActivator& applicationActivator() { return *applicationActivator_; }
    WorkspaceContextMonitor& workspaceContextMonitor() { return *workspaceContextMonitor_; }
    // The desktop's reduced-motion setting, read for the engine, the gestures and the views.
    MotionPreferences& motionPreferences() { return *motionPreferences_; }
    // Whether the screen is locked; the delegate starts and stops its monitoring.
    LockScreenManager& lockScreenManager() { return *lockScreenManager_; }
    // The permission tests of the features that read other applications' data.
    const FullDiskAccessAuthorization& fullDiskAccess() const { return *fullDiskAccess_; }
    const AccessibilityTrust& accessibilityTrust() const { return *accessibilityTrust_; }

    // The local database, opened on first use; none when opening failed (the
    // error is kept, logged once, and the attempt is not repeated).
    LocalDataStore* localDataStore();
    const std::optional<LocalDataStoreError>& localDataStoreInitializationError() const
    {
        return localDataStoreInitializationError_;
    }
    PriorityEngine& priorityEngine();
    // The one path to the keychain, on the session's Secret Service.
    KeychainVault& keychainVault() { return *keychainVault_; }
    // The program's one updater; the system's packages update it on Linux, so its framework is inactive.
    SoftwareUpdater& softwareUpdater() { return *softwareUpdater_; }
    SettingsViewModel& settingsViewModel() { return *settingsViewModel_; }
    // What deletes the user's local data on request, with the features' parts.
    LocalDataController& localDataController() { return *localDataController_; }
    // Where the features that are built register what the shell drives.
    FeatureServiceRegistry& featureServices() { return featureServices_; }
    // The feature modules and what was assembled from their declarations.
    const FeatureCatalog& features() const { return features_; }
    // The monitors the feature modules declared.
    const std::vector<FeatureMonitorDeclaration>& featureMonitors() const { return featureMonitors_.declarations(); }
    // The notch view model with its engine, built on first use.
    NotchViewModel& notchViewModel();
    // The first-run walk-through, built on first use.
    NotchOnboardingEventsHandler& onboardingHandler();
    // The switchboard between the features and the notch, built on first use
    // (a child of the container) with every feature's handler.
    NotchEventCoordinator& notchEventCoordinator();

private:
    enum class LocalDataStoreState { notAttempted, failed, built };

    static FeatureCatalog assembleTables(FeatureModuleList modules);
    void buildFeatures(const SettingsServices& services);
    void buildLocalDataController();

    UserDefaults& defaults_;
    bool isRunningUITests_;
    std::optional<QString> localDataStorePath_;
    std::optional<LocalDataStoreError> localDataStoreInitializationError_;
    EventLoopScheduler scheduler_;
    std::unique_ptr<ScreenProvider> screenProvider_;
    std::unique_ptr<NotchScreens> notchScreens_;
    std::unique_ptr<OverlayWindowSystem> overlayWindowSystem_;
    std::unique_ptr<SkyLightOperator> skyLightOperator_;
    std::unique_ptr<ApplicationActivator> applicationActivator_;
    std::unique_ptr<WorkspaceContextMonitor> workspaceContextMonitor_;
    std::unique_ptr<MotionPreferences> motionPreferences_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<KeychainVault> keychainVault_;
    InactiveSoftwareUpdateFramework softwareUpdateFramework_;
    std::unique_ptr<SoftwareUpdater> softwareUpdater_;
    std::unique_ptr<LockScreenMonitoring> lockScreenService_;
    std::unique_ptr<LockScreenManager> lockScreenManager_;
    std::unique_ptr<LoginItemService> loginItems_;
    std::unique_ptr<FullDiskAccessAuthorization> fullDiskAccess_;
    std::unique_ptr<AccessibilityTrust> accessibilityTrust_;
    std::unique_ptr<SettingsViewModel> settingsViewModel_;
    FeatureServiceRegistry featureServices_;
    std::unique_ptr<LocalDataController> localDataController_;
    std::unique_ptr<NotchViewModel> notchViewModel_;
    std::unique_ptr<NotchOnboardingEventsHandler> onboardingHandler_;
    LocalDataStoreState localDataStoreState_ = LocalDataStoreState::notAttempted;
    std::unique_ptr<LocalDataStore> localDataStore_;
    std::unique_ptr<PriorityEngine> priorityEngine_;
    NotchFeatureHandlers featureHandlers_;
    // Released right after the coordinator: what the features built outlives its routes only.
    FeatureCatalog features_;
    FeatureMonitors featureMonitors_;
    // Last, so its routes end before anything they reach is released.
    std::unique_ptr<NotchEventCoordinator> notchEventCoordinator_;
};

} // namespace larkspire
