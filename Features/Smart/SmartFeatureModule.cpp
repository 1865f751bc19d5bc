/*
 * Builds the Smart objects in four construction steps, each leaving its results in members that
 * later steps use: the event bridge, the client with its settings and cache, the clipboard
 * coordinator and the settings page model. A step that lacks something it needs returns early and
 * leaves its members null, which is why later code tests them. Actions chosen on an event come
 * back from the bridge to routeAction(), which offers them to the file shelf, the clipboard
 * coordinator or the handler set during notch wiring.
 */
#include "SmartFeatureModule.h"

#include "CandidateEventBridge.h"
#include "DeviceProof.h"
#include "PimDecisionProvider.h"
#include "SmartClientIdentityLoader.h"
#include "SmartClipboardCoordinator.h"
#include "SmartClipboardImageSaver.h"
#include "SmartDecisionCache.h"
#include "SmartSettingsPageModel.h"
#include "SmartSettingsStore.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Features/Clipboard/ClipboardFeatureModule.h"
#include "Features/Clipboard/ClipboardService.h"
#include "Features/Notifications/NotificationsFeatureModule.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Foundation/Logging.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveSaveLocationChooser.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>

namespace larkspire {

LARKSPIRE_LOGGER(lcSmartFeature, "larkspire.feature.smart")

SmartFeatureModule::SmartFeatureModule(ClipboardFeatureModule* clipboard, NotificationsFeatureModule* notifications,
    std::function<SmartPlatform()> makePlatform, std::function<std::unique_ptr<P256Signing>()> makeSigning)
    : clipboard_(clipboard),
      notifications_(notifications),
      makePlatform_(std::move(makePlatform)),
      makeSigning_(std::move(makeSigning))
{
}

// Defaulted here, where the includes above make the owned types complete, as unique_ptr needs in
// order to destroy them.
SmartFeatureModule::~SmartFeatureModule() = default;

QVariantMap SmartFeatureModule::defaultValues() const
{
    // Uses the store's static defaults, so they can be asked for before buildClient() has created
    // the store.
    return SmartSettingsStore::defaultValues();
}

// The steps depend on one another in this order: the coordinator needs the bridge and the
// provider, and the settings page needs the settings and takes whatever coordinator exists by
// then. The lambdas hold this, so the module must outlive the construction.
void SmartFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(
        QStringLiteral("smartCandidates"), [this](FeatureEnvironment& environment) { buildBridge(environment); });
    construction.add(
        QStringLiteral("smartDecisionProvider"), [this](FeatureEnvironment& environment) { buildClient(environment); });
    construction.add(QStringLiteral("smartClipboardCoordinator"),
        [this](FeatureEnvironment& environment) { buildClipboardCoordinator(environment); });
    construction.add(QStringLiteral("smartSettingsPage"),
        [this](FeatureEnvironment& environment) { buildSettingsPage(environment); });
}

std::optional<FeatureSettingsPage> SmartFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.smart.card.mode"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/Smart/Views/SmartSettingsPage.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::smart,
        .properties =
            [this] {
                // Looked up each time the properties are asked for, so the page can be described
                // before buildSettingsPage() has run. Without a model the page gets an empty map.
                if (!pageModel_) {
                    return QVariantMap();
                }
                // Each showing starts from a fresh view state.
                pageModel_->resetViewState();
                // Hands out a plain pointer; the module keeps ownership of the model.
                return QVariantMap {{QStringLiteral("model"), QVariant::fromValue<QObject*>(pageModel_.get())}};
            },
        .place = QString(),
        .windowModels = {},
    };
}

void SmartFeatureModule::buildBridge(FeatureEnvironment& environment)
{
    // Without a bridge buildClipboardCoordinator() stops as well, since the coordinator needs
    // somewhere to put its candidates.
    if (!environment.notchViewModel || !environment.priorityEngine) {
        return;
    }
    bridge_ = std::make_unique<CandidateEventBridge>(CandidateEventBridge::Dependencies {
        .notchViewModel = environment.notchViewModel(),
        .priorityEngine = *environment.priorityEngine,
        .scheduler = environment.scheduler,
        .notifications = &environment.notifications,
        .localDataStore = environment.localDataStore ? environment.localDataStore() : nullptr,
    });
    UserDefaults& defaults = environment.defaults;
    // Reads the setting at each call, so a change takes effect without rebuilding the bridge. The
    // lambda refers to the defaults themselves and not to the environment.
    bridge_->isHomeAvailable
        = [&defaults] { return defaults.boolValue(QStringLiteral("settings.homePage.liveActivity")); };
    // The notifications module is asked for its settings at each call because they may not exist
    // yet when this step runs; until they do there is no limit.
    bridge_->displayLimit = [notifications = notifications_](const ModuleID& module) {
        NotificationsSettingsStore* settings = notifications ? notifications->settings() : nullptr;
        return settings ? settings->alertDisplayLimit(module) : std::nullopt;
    };
    bridge_->onAction
        = [this](const CandidateEvent& event, const CandidateAction& action) { routeAction(event, action); };
    // This pointer and the two removal hooks below refer to the bridge without owning it, so they
    // may be used only while this module keeps it.
    environment.services.candidates = bridge_.get();
    environment.services.localData.removeCandidates
        = [bridge = bridge_.get()](ModuleID module) { bridge->remove(module); };
    environment.services.localData.removeAllCandidates = [bridge = bridge_.get()] { bridge->removeAll(); };
}

void SmartFeatureModule::buildClient(FeatureEnvironment& environment)
{
    // Comes first because the switches, the reset and the provider's endpoint below all refer to
    // this store.
    settings_ = std::make_unique<SmartSettingsStore>(environment.defaults);
    // These point at members of the store, which therefore must not be replaced while the switches
    // are in use.
    environment.services.notificationSwitches.smartModeEnabled = &settings_->isSmartModeEnabled;
    environment.services.notificationSwitches.smartInboxEnabled = &settings_->isSmartInboxEnabled;
    ClipboardCaptureSettings* capture = clipboard_ ? clipboard_->settings() : nullptr;
    if (environment.settings) {
        // Resetting the Smart group also restores these three capture settings of the clipboard
        // module, each to its own default. Other capture settings are left alone, and without a
        // clipboard module only the Smart store is reset.
        environment.settings->setReset(SettingsViewModel::ResetGroup::smart, [this, capture] {
            settings_->reset();
            if (capture) {
                capture->excludedClipboardAppBundleIDs.set(capture->excludedClipboardAppBundleIDs.defaultValue());
                capture->clipboardRetentionLimit.set(capture->clipboardRetentionLimit.defaultValue());
                capture->isClipboardHistoryEnabled.set(capture->isClipboardHistoryEnabled.defaultValue());
            }
        });
    }
    // A null store is allowed here: the cache then works from memory only.
    LocalDataStore* store = environment.localDataStore ? environment.localDataStore() : nullptr;
    cache_ = std::make_unique<SmartDecisionCache>(SmartDecisionCache::standardTTL, store);
    // Deleting the cache's rows also forgets what it remembers, so no deleted answer is used again.
    environment.services.localData.clearSmartCache = [cache = cache_.get()] { cache->clearMemory(); };
    network_ = std::make_unique<NetworkAccessOnFirstUse>();
    // The keychain, the signing and the device proof are created together or not at all, so
    // testing deviceKeychain_ further down also tells whether the proof was set up.
    if (environment.keychain == nullptr || environment.isRunningUITests || !makeSigning_) {
        // No vault or no signing: the client still answers from its cache, and
        // every request fails for want of a device proof.
        qCInfo(lcSmartFeature) << "No keychain vault or signing: Smart requests cannot be signed";
    } else {
        deviceKeychain_
            = std::make_unique<LocalKeychain>(QString::fromLatin1(DeviceProof::keychainService), *environment.keychain);
        signing_ = makeSigning_();
        deviceProof_ = std::make_unique<DeviceProof>(*deviceKeychain_, *signing_);
    }
    // With a keychain the identity starts as none and arrives later from the loader. Without one
    // no loader is created, so a fixed identity is supplied here. Network and cache are passed as
    // references to members, so they have to exist before this point and outlive the provider.
    provider_ = std::make_unique<PimDecisionProvider>(PimDecisionProvider::Dependencies {
        .endpoint = PimDecisionProvider::endpointURL(settings_->smartAPIHost.value()),
        .network = *network_,
        .identity = deviceKeychain_
            ? std::nullopt
            : std::optional(SmartClientIdentity {QString(), QStringLiteral("unknown"), QStringLiteral("unknown")}),
        .cache = *cache_,
        .proofEnvelope =
            [this](const QString& path, const SmartProofSubject& subject, QObject* context,
                std::function<void(std::optional<DeviceProofEnvelope>)> done) {
                // Calls done on this path too, before returning: a caller waiting for an envelope
                // gets none instead of waiting for ever.
                if (!deviceProof_) {
                    done(std::nullopt);
                    return;
                }
                deviceProof_->smartEnvelope(path, subject, context, std::move(done));
            },
    });
    // The present host was already applied when the provider was built; this follows later
    // changes. A host that gives no usable endpoint replaces the old one with none, so requests do
    // not go on to the previous host.
    apiHostSubscription_ = settings_->smartAPIHost.subscribe(provider_.get(), [this](const QString& host) {
        const std::optional<QUrl> endpoint = PimDecisionProvider::endpointURL(host);
        if (!endpoint) {
            qCInfo(lcSmartFeature) << "No usable Smart API host is set: texts are not judged remotely";
        }
        provider_->setEndpoint(endpoint);
    });
    if (deviceKeychain_) {
        identityLoader_ = std::make_unique<SmartClientIdentityLoader>(environment.defaults, *deviceKeychain_);
        const QString version = QCoreApplication::applicationVersion();
        // An empty application version is passed as none. The provider is both the context and the
        // receiver, so the loader must be started after the provider exists.
        identityLoader_->load(version.isEmpty() ? std::nullopt : std::optional(version), std::nullopt, provider_.get(),
            [provider = provider_.get()](const SmartClientIdentity& identity) { provider->setIdentity(identity); });
    }
}

void SmartFeatureModule::buildClipboardCoordinator(FeatureEnvironment& environment)
{
    ClipboardService* service = clipboard_ ? clipboard_->service() : nullptr;
    // The order of the tests matters: a null clipboard_ gives a null service, which ends the
    // condition before clipboard_->pasteboard() is reached.
    if (service == nullptr || !bridge_ || !provider_ || clipboard_->pasteboard() == nullptr) {
        return;
    }
    // In UI tests the factory is not called, so the inactive workspace and save chooser below take
    // over. They also fill in for a factory that leaves either one out, which makes the
    // dereferences further down valid.
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    if (!platform_.workspace) {
        platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
    }
    if (!platform_.saveLocation) {
        platform_.saveLocation = std::make_unique<InactiveSaveLocationChooser>();
    }
    // Holds a reference to the chooser owned by platform_, so platform_.saveLocation must not be
    // replaced afterwards.
    imageSaver_ = std::make_unique<SmartClipboardImageSaver>(*platform_.saveLocation, platform_.showFailure);
    // Stays empty when the platform offers no colour preview. Wrapping it regardless would give a
    // function that looks callable but throws std::bad_function_call.
    std::function<void(const SrgbColor&)> previewColor;
    if (platform_.previewColor) {
        previewColor = [show = platform_.previewColor](const SrgbColor& color) { show(color.toQColor()); };
    }
    UserDefaults& defaults = environment.defaults;
    // The history store and the screenshot setting go in as callbacks and are read at each use, so
    // later changes are seen. The references are bound once, so the objects behind them must
    // outlive the coordinator.
    clipboardCoordinator_ = std::make_unique<SmartClipboardCoordinator>(SmartClipboardCoordinator::Dependencies {
        .service = *service,
        .provider = *provider_,
        .settings = *settings_,
        .candidates = *bridge_,
        .actions = {.pasteboard = *clipboard_->pasteboard(),
            .actions = clipboard_->actionController(),
            .historyStore = [service] { return service->historyStore(); },
            .workspace = *platform_.workspace,
            .previewColor = std::move(previewColor),
            .saveImage = [this](const QByteArray& png) { imageSaver_->offer(png); }},
        .isImagePreviewedElsewhere
        = [&defaults] { return defaults.boolValue(QStringLiteral("settings.live.screenshot")); },
    });
}

void SmartFeatureModule::buildSettingsPage(FeatureEnvironment& environment)
{
    ClipboardCaptureSettings* capture = clipboard_ ? clipboard_->settings() : nullptr;
    Pasteboard* pasteboard = clipboard_ ? clipboard_->pasteboard() : nullptr;
    // These three are passed on as references and must exist. The coordinator is passed as a
    // pointer and may be null if its step returned early.
    if (!settings_ || capture == nullptr || pasteboard == nullptr) {
        return;
    }
    pageModel_ = std::make_unique<SmartSettingsPageModel>(SmartSettingsPageModel::Dependencies {
        .settings = *settings_,
        .clipboard = *capture,
        .coordinator = clipboardCoordinator_.get(),
        .historyStore = environment.localDataStore ? environment.localDataStore() : nullptr,
        .pasteboard = *pasteboard,
        .notifications = environment.notifications,
    });
}

// The coordinator's pointer is read during this call, so the construction steps must have run
// before it; if its step returned early, the monitor is null.
void SmartFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // Follows the Smart switches from start-up to termination.
    monitors.add({.name = name(), .monitor = clipboardCoordinator_.get(), .switches = {}, .runs = [] { return true; }});
}

void SmartFeatureModule::routeAction(const CandidateEvent& event, const CandidateAction& action)
{
    // The file shelf's own storage suggestions and secret alerts are its to handle; the rest it hands on.
    const bool mayBeShelfs = event.module == ModuleID::storage || event.module == ModuleID::secretGuard;
    // The shelf's handler returns whether it took the action. A secret alert it declines goes on
    // to the clipboard coordinator, a storage suggestion to otherActions_.
    if (mayBeShelfs && fileShelfActions_ && fileShelfActions_(event, action)) {
        return;
    }
    // Secret alerts belong to both groups because the clipboard's own secret warning uses that
    // module too. Without a coordinator these events fall through to otherActions_, and if that is
    // empty the action is dropped.
    const bool isClipboards = event.module == ModuleID::clipboard || event.module == ModuleID::secretGuard;
    if (isClipboards && clipboardCoordinator_) {
        clipboardCoordinator_->handleAction(action, event);
    } else if (otherActions_) {
        otherActions_(event, action);
    }
}

void SmartFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("smartCandidates"),
        [this](NotchEventCoordinator& coordinator) {
            // Until this handler runs otherActions_ is empty. It keeps a reference to the notch
            // coordinator, which must therefore live as long as actions can arrive, and passes on
            // only the action's id along with the event.
            otherActions_ = [&coordinator](const CandidateEvent& event, const CandidateAction& action) {
                coordinator.handleCandidateAction(action.id, event);
            };
            // Every construction step ran, the notification settings' included.
            NotificationsSettingsStore* notifications = notifications_ ? notifications_->settings() : nullptr;
            if (bridge_ && notifications) {
                bridge_->observeDisplayLimitChanges(*notifications);
            }
        });
}

} // namespace larkspire
