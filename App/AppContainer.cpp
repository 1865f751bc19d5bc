/*
 * Builds the program's long-lived services and joins them. The constructor makes the platform
 * objects, picks real or inactive system services by the test flag, then runs the feature modules'
 * construction steps over one shared environment. The database, priority engine, notch view model,
 * onboarding handler and event coordinator come from accessors that build on first call and keep
 * the result. Asking for the coordinator therefore builds the view model and the onboarding
 * handler too, and then lets each module wire itself to the notch. Objects that need each other
 * are joined by callbacks, which look the other side up only when called.
 */
#include "App/AppContainer.h"

#include "App/ProgramIdentity.h"
#include "App/SettingsWindowController.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Smart/PriorityEngine.h"
#include "Features/GeneralSettings/SettingsNoticeFactories.h"
#include "Foundation/Logging.h"
#include "Platform/InactiveAccessibilityTrust.h"
#include "Platform/InactiveFullDiskAccessAuthorization.h"
#include "Platform/InactiveLockScreenMonitoringService.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/Linux/AppRelauncher.h"
#include "Platform/Linux/DesktopMotionPreferences.h"
#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/OnDemandSecretStore.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/Linux/SessionAccessibilityTrust.h"
#include "Platform/Linux/SessionLockMonitoringService.h"
#include "Platform/Linux/UserFileAccessAuthorization.h"
#include "Platform/Linux/XdgAutostartLoginItem.h"
#include "Platform/UserDefaults.h"
#include "Shared/Runtime/AppRuntime.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>

namespace larkspire {

// The category name is the same as in AppDelegate.cpp, so one logging rule governs both.
LARKSPIRE_LOGGER(lcContainer, "larkspire.app.shell")

namespace {

// The Smart settings' clipboard history size.
constexpr const char* clipboardRetentionKey = "settings.smart.clipboard.retention";
// The default is what the settings read falls back on; the two bounds then clamp the value, so a
// stored 0 or -5 gives 1 and a stored 900 gives 500.
constexpr qint64 defaultClipboardRetention = 50;
constexpr qint64 minimumClipboardRetention = 1;
constexpr qint64 maximumClipboardRetention = 500;
// The keychain service of the integrations' credentials, which a full reset removes.
constexpr const char* integrationsKeychainService = "com.tamberlowen.Larkspire.integrations";

} // namespace

// Members are initialised in the order the header declares them, not in the order of this list, so
// each may use only those declared above it: notchScreens_ needs screenProvider_, the vault needs
// secretStore_, and the updater needs scheduler_ and the update framework. Moving a declaration in
// the header can hand a constructor an object that is not built yet.
AppContainer::AppContainer(UserDefaults& defaults, std::optional<bool> isRunningUITests,
    std::optional<QString> localDataStorePath, FeatureModuleList modules,
    const std::optional<QString>& keychainModulePath, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      isRunningUITests_(resolveTestFlag(isRunningUITests)),
      localDataStorePath_(std::move(localDataStorePath)),
      screenProvider_(std::make_unique<QtScreenProvider>()),
      notchScreens_(std::make_unique<NotchScreens>(*screenProvider_, defaults_)),
      overlayWindowSystem_(DesktopPlatform::makeOverlayWindowSystem()),
      skyLightOperator_(DesktopPlatform::makeSkyLightOperator(*overlayWindowSystem_)),
      applicationActivator_(DesktopPlatform::makeApplicationActivator()),
      workspaceContextMonitor_(DesktopPlatform::makeWorkspaceContextMonitor()),
      motionPreferences_(std::make_unique<DesktopMotionPreferences>(QDBusConnection::sessionBus())),
      secretStore_(std::make_unique<OnDemandSecretStore>(
          keychainModulePath.value_or(OnDemandSecretStore::moduleBesideProgram()))),
      keychainVault_(std::make_unique<KeychainVault>(*secretStore_)),
      softwareUpdater_(std::make_unique<SoftwareUpdater>(softwareUpdateFramework_, scheduler_)),
      features_(assembleTables(std::move(modules)))
{
    // These four pointers are still null here, and the code after the branch dereferences them, so
    // a service added to one side needs its twin on the other.
    if (isRunningUITests_) {
        loginItems_ = std::make_unique<InactiveLoginItemService>();
        fullDiskAccess_ = std::make_unique<InactiveFullDiskAccessAuthorization>();
        accessibilityTrust_ = std::make_unique<InactiveAccessibilityTrust>();
        lockScreenService_ = std::make_unique<InactiveLockScreenMonitoringService>();
    } else {
        fullDiskAccess_ = std::make_unique<UserFileAccessAuthorization>();
        accessibilityTrust_ = std::make_unique<SessionAccessibilityTrust>();
        // /proc/self/exe is the kernel's link to the running binary. Linux adds " (deleted)" to
        // its target once that file is removed, so Qt's own path is passed along as a second
        // source.
        loginItems_ = std::make_unique<XdgAutostartLoginItem>(
            AppRelauncher::executablePath(
                QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), QCoreApplication::applicationFilePath()),
            ProgramIdentity::loginItemIcon());
        lockScreenService_ = std::make_unique<SessionLockMonitoringService>(
            QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    }
    lockScreenManager_ = std::make_unique<LockScreenManager>(
        *lockScreenService_, scheduler_, defaults_, LockScreenManager::standardUnlockCollapseDelay);
    // The bundle is a temporary that lives until this call returns. The settings step holds a
    // reference to it, so that step has to run inside buildFeatures.
    buildFeatures(SettingsServices {*loginItems_, *notchScreens_, notifications()});
}

// Static, because it runs in the initialiser list while the container is still half built. A
// faulty declaration is logged and start-up goes on without it.
FeatureCatalog AppContainer::assembleTables(FeatureModuleList modules)
{
    FeatureCatalog catalog(std::move(modules));
    catalog.installTables();
    for (const QString& problem : catalog.problems()) {
        qCWarning(lcContainer).noquote() << "feature declaration left out:" << problem;
    }
    return catalog;
}

// Works in two phases: the container and the modules first declare their steps, and nothing is
// built until run() is called with the finished environment.
void AppContainer::buildFeatures(const SettingsServices& services)
{
    FeatureConstruction construction;
    construction.add(FeatureConstruction::settingsStep(), [this, &services](FeatureEnvironment& environment) {
        settingsViewModel_ = std::make_unique<SettingsViewModel>(defaults_, services);
        // The environment starts with a null settings pointer, which is filled here. A step that
        // reads it, or asks for the notch view model, has to come after this one.
        environment.settings = settingsViewModel_.get();
    });
    for (const auto& module : features_.modules()) {
        module->declareConstruction(construction);
    }
    // A local that ends with this function, so a step must not keep its address; the callbacks
    // capture the container and stay usable. During the steps localDataController still answers
    // null, because that object is built after run().
    FeatureEnvironment environment {
        .defaults = defaults_,
        .scheduler = scheduler_,
        .notifications = notifications(),
        .fullDiskAccess = *fullDiskAccess_,
        .accessibility = *accessibilityTrust_,
        .services = featureServices_,
        .isRunningUITests = isRunningUITests_,
        .settings = nullptr,
        .localDataStore = [this] { return localDataStore(); },
        .keychain = keychainVault_.get(),
        .notchViewModel = [this]() -> NotchViewModel& { return notchViewModel(); },
        .priorityEngine = &priorityEngine(),
        .softwareUpdater = softwareUpdater_.get(),
        .localDataController = [this] { return localDataController_.get(); },
        .overlays = overlayWindowSystem_.get(),
        .screens = screenProvider_.get(),
        .motion = motionPreferences_.get(),
        .notchScreenFrame = [this]() -> std::optional<QRectF> {
            // Asked anew on each call, so a changed display choice takes effect without rebuilding
            // anything. There is no frame when no preferred screen is found.
            const std::optional<ScreenDescription> screen
                = notchScreens_->preferredNotchScreen(settingsViewModel_->application().screenSelectionPreferences());
            return screen ? std::optional(screen->frame) : std::nullopt;
        },
        .homePages = features_.homePages(),
        .lockScreenManager = lockScreenManager_.get(),
    };
    construction.run(environment);
    // Has to follow run(): it copies the participants out of the service registry and uses the
    // settings view model that the steps create.
    buildLocalDataController();
    for (const auto& module : features_.modules()) {
        module->declareMonitors(featureMonitors_);
    }
}

void AppContainer::buildLocalDataController()
{
    // A copy, so a participant registered after this point would not take part in a deletion. The
    // settings reset below is added to the copy only.
    LocalDataController::Participants participants = featureServices_.localData;
    participants.resetSettings = [this] {
        // The groups are fetched when the reset happens, not when the controller is built.
        for (const SettingsViewModel::ResetGroup& group : settingsViewModel_->resetGroups()) {
            settingsViewModel_->reset(group);
        }
    };
    // The program's settings are its own domain: a full reset removes every stored one.
    localDataController_ = std::make_unique<LocalDataController>([this] { return localDataStore(); },
        LocalKeychain(QString::fromLatin1(integrationsKeychainService), *keychainVault_), defaults_, true,
        std::move(participants));
}

// The body runs before any member is destroyed, so the store is already closed when the features
// and the coordinator go. The store itself is declared ahead of them and is destroyed later.
AppContainer::~AppContainer()
{
    // A quit is never held by the keyring: what is asked of it ends now, so the
    // features that wait for their questions as they go wait for nothing.
    secretStore_->close();
}

// A given value wins even when it is false, whatever the launch arguments say. Without one,
// QCoreApplication must already exist for its arguments to be read. Being static, it also serves
// the delegate before there is a container.
bool AppContainer::resolveTestFlag(std::optional<bool> given)
{
    if (given) {
        return *given;
    }
    return QCoreApplication::arguments().contains(QStringLiteral("-ui-testing")) || AppRuntime::isRunningUnitTests();
}

LocalDataStore* AppContainer::localDataStore()
{
    // The state decides, not the pointer: a null pointer alone could not tell "not tried yet" from
    // "failed".
    if (localDataStoreState_ != LocalDataStoreState::notAttempted) {
        return localDataStore_.get();
    }
    // Held to its range before it is narrowed: a stored 2^32 + 3 is 500, not 3.
    const auto retention = static_cast<int>(
        std::clamp(defaults_.integerValue(QString::fromLatin1(clipboardRetentionKey), defaultClipboardRetention),
            minimumClipboardRetention, maximumClipboardRetention));
    // If the constructor throws, the assignment never happens and the pointer stays null. Only
    // LocalDataStoreError is turned into the failed state; another exception passes through and
    // leaves notAttempted, so the next call tries again.
    try {
        localDataStore_ = std::make_unique<LocalDataStore>(localDataStorePath_, retention);
        localDataStoreInitializationError_.reset();
        localDataStoreState_ = LocalDataStoreState::built;
    } catch (const LocalDataStoreError& error) {
        localDataStoreInitializationError_ = error;
        localDataStoreState_ = LocalDataStoreState::failed;
        qCCritical(lcContainer).noquote() << "Local database initialization failed:" << error.text();
    }
    return localDataStore_.get();
}

// First called while the constructor fills the environment, so features and coordinator share one
// engine with the standard weights.
PriorityEngine& AppContainer::priorityEngine()
{
    if (!priorityEngine_) {
        priorityEngine_ = std::make_unique<PriorityEngine>(PriorityEngine::Weights::standard());
    }
    return *priorityEngine_;
}

// Dereferences the settings view model, so it must not be called before the settings step has run.
// Screen metrics and reduced motion are passed as callbacks and read when needed.
NotchViewModel& AppContainer::notchViewModel()
{
    if (!notchViewModel_) {
        notchViewModel_ = std::make_unique<NotchViewModel>(
            settingsViewModel_->notchSettings(), scheduler_, defaults_, notifications(),
            [this](const NotchSettingsProviding& settings) {
                return notchScreens_->metrics(settings.screenSelectionPreferences());
            },
            [this] { return motionPreferences_->reduceMotion(); });
    }
    return *notchViewModel_;
}

NotchOnboardingEventsHandler& AppContainer::onboardingHandler()
{
    if (!onboardingHandler_) {
        // The callbacks keep this reference. The view model is declared before the handler, so it
        // is destroyed after it.
        NotchViewModel& viewModel = notchViewModel();
        // Handler and coordinator need each other. The coordinator takes the handler when it is
        // built, so the handler may reach the coordinator only through callbacks; fetching it here
        // would re-enter this function with onboardingHandler_ still null and recurse without end.
        onboardingHandler_ = std::make_unique<NotchOnboardingEventsHandler>(NotchOnboardingEventsHandler::Dependencies {
            .defaults = defaults_,
            .scheduler = scheduler_,
            .sendToViewModel = [&viewModel](const NotchState& command) { viewModel.send(command); },
            .sendToEngine = [&viewModel](const NotchState& command) { viewModel.engine().send(command); },
            .currentModel = [&viewModel] { return viewModel.notchModel(); },
            .restoreNowPlaying = {},
            .isHomePageLiveActivityEnabled
            = [this] { return settingsViewModel_->homePage().isHomePageLiveActivityEnabled.value(); },
            .showHomePages
            = [this] { notchEventCoordinator().perform(NotchEventCoordinator::Request::installHomePages); },
            .openSettings =
                [](const SettingsDeepLinkTarget& target) {
                    // Null until the delegate shares its controller at launch; until then the
                    // request does nothing.
                    if (SettingsWindowController* settings = SettingsWindowController::shared()) {
                        settings->showWindow(target);
                    }
                },
            .showActivitiesDeferredByOnboarding
            = [this] { notchEventCoordinator().showActivitiesDeferredByOnboarding(); },
        });
    }
    return *onboardingHandler_;
}

NotchEventCoordinator& AppContainer::notchEventCoordinator()
{
    if (!notchEventCoordinator_) {
        // Both a child of the container and held by a unique_ptr. Members are destroyed before
        // QObject deletes its children, and a deleted child leaves its parent's list, so it is
        // deleted once.
        notchEventCoordinator_ = std::make_unique<NotchEventCoordinator>(
            NotchEventCoordinator::Dependencies {
                .notchViewModel = notchViewModel(),
                .scheduler = scheduler_,
                .notifications = notifications(),
                .onboarding = onboardingHandler(),
                .contentPriority =
                    [this](NotchContentPriority::Key key) {
                        return settingsViewModel_->application().notchContentPriority(key);
                    },
                .priorityEngine = &priorityEngine(),
                // Absent without the Smart feature: then no Smart candidate is shown.
                .candidates = featureServices_.candidates,
                .isHomePageLiveActivityEnabled
                = [this] { return settingsViewModel_->homePage().isHomePageLiveActivityEnabled.value(); },
                .showSettingsWindow =
                    [] {
                        if (SettingsWindowController* controller = SettingsWindowController::shared()) {
                            controller->showWindow();
                        }
                    },
                .isDraggingFile =
                    [this] {
                        // The pointer stays null when no feature registered a drag state, which
                        // counts as no file being dragged.
                        const Published<bool>* dragging = featureServices_.isDraggingFile;
                        return dragging != nullptr && dragging->value();
                    },
            },
            this);
        // Done after the coordinator is stored, so a call to this accessor during the wiring
        // returns the same object and does not build a second one.
        NotchFeatureWiring wiring;
        for (const auto& module : features_.modules()) {
            module->declareNotchWiring(wiring);
        }
        featureHandlers_ = wireNotchFeatures(*notchEventCoordinator_,
            SettingsNoticeFactories::notchFeatureServices(*settingsViewModel_), std::move(wiring));
    }
    return *notchEventCoordinator_;
}

} // namespace larkspire
