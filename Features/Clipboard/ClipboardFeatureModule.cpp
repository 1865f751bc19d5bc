/*
 * Builds the clipboard feature and registers it with the program in stages. declareConstruction
 * registers build(), which creates the settings, action controller, service and coordinator;
 * declareMonitors then offers the coordinator for starting and stopping, and the notch wiring
 * creates the history presenter. The later stages use what build() stored, so it has to run before
 * them. The module owns these objects, and they refer to one another by reference or raw pointer.
 */
#include "ClipboardFeatureModule.h"

#include "ClipboardActionController.h"
#include "ClipboardCaptureCoordinator.h"
#include "ClipboardCaptureSettings.h"
#include "ClipboardHistoryPresenter.h"
#include "ClipboardImageStore.h"
#include "ClipboardService.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Foundation/Logging.h"
#include "Platform/InactiveActiveApplicationSource.h"
#include "Platform/InactiveOverlayKeyboardFocus.h"
#include "Platform/InactivePasteKeystroke.h"
#include "Platform/InactivePasteboard.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardFeature, "larkspire.feature.clipboard")

ClipboardFeatureModule::ClipboardFeatureModule(std::function<ClipboardPlatform()> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

ClipboardFeatureModule::~ClipboardFeatureModule() = default;

QVariantMap ClipboardFeatureModule::defaultValues() const
{
    return ClipboardCaptureSettings::defaultValues();
}

void ClipboardFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(
        QStringLiteral("clipboardService"), [this](FeatureEnvironment& environment) { build(environment); });
}

void ClipboardFeatureModule::build(FeatureEnvironment& environment)
{
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    // Each missing part is filled in separately, so a factory may supply just some of them. The
    // dereferences of platform_ below and in the notch wiring depend on all four being set.
    if (!platform_.pasteboard) {
        platform_.pasteboard = std::make_unique<InactivePasteboard>();
    }
    if (!platform_.activeApplications) {
        platform_.activeApplications = std::make_unique<InactiveActiveApplicationSource>();
    }
    if (!platform_.pasteKeystroke) {
        platform_.pasteKeystroke = std::make_unique<InactivePasteKeystroke>();
    }
    if (!platform_.keyboard) {
        platform_.keyboard = std::make_unique<InactiveOverlayKeyboardFocus>();
    }
    // Kept as pointers for the presenter, which is created later; both objects have to outlive
    // that moment.
    scheduler_ = &environment.scheduler;
    notifications_ = &environment.notifications;
    settings_ = std::make_unique<ClipboardCaptureSettings>(environment.defaults);
    actions_ = std::make_unique<ClipboardActionController>(*platform_.pasteboard, &environment.defaults);
    // Captures the raw pointer, so this callback must not be called once actions_ is destroyed or
    // replaced.
    environment.services.localData.forgetClipboardChoices = [actions = actions_.get()] { actions->reset(); };
    auto monitor = std::make_unique<ClipboardMonitor>(
        *platform_.pasteboard, *platform_.activeApplications, pollInterval, ClipboardAppExclusions::common());
    // Copied so that the stored function does not refer back to the environment. An empty function
    // gives a null store, which the code below accepts.
    auto localDataStore = environment.localDataStore;
    localDataStore_ = [localDataStore] { return localDataStore ? localDataStore() : nullptr; };
    // The service takes over the monitor but merely borrows the action controller, which stays
    // owned by the module.
    service_ = std::make_unique<ClipboardService>(
        std::move(monitor), localDataStore_, actions_.get(), ClipboardSecretFingerprinter(environment.keychain));
    if (LocalDataStore* store = service_->historyStore()) {
        try {
            // A failure is logged and construction goes on, so the feature still works, though
            // images are then not removed with their rows.
            store->setOwnedFileFolder(ClipboardImageStore::folderFor(*store));
        } catch (const LocalDataStoreError& error) {
            qCWarning(lcClipboardFeature) << "Kept images will not be removed with their rows:" << error.text();
        }
    }
    coordinator_ = std::make_unique<ClipboardCaptureCoordinator>(*service_, *settings_);
}

void ClipboardFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The pointer is null until build() has run, and the coordinator remains owned by the module.
    monitors.add({.name = name(), .monitor = coordinator_.get(), .switches = {}, .runs = {}});
}

} // namespace larkspire

namespace larkspire {

void ClipboardFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("clipboardHistory"),
        [this](NotchEventCoordinator& coordinator) {
            // Runs when the coordinator calls the handler, not at registration. The presenter
            // receives references into platform_, and its callbacks capture this module and the
            // coordinator by reference, so both have to stay alive as long as those callbacks can
            // be called.
            presenter_ = std::make_unique<ClipboardHistoryPresenter>(ClipboardHistoryPresenter::Dependencies {
                .notchViewModel = coordinator.notchViewModel(),
                .scheduler = *scheduler_,
                .notifications = *notifications_,
                .pasteboard = *platform_.pasteboard,
                .activeApplications = *platform_.activeApplications,
                .pasteKeystroke = *platform_.pasteKeystroke,
                .keyboard = *platform_.keyboard,
                .store = localDataStore_,
                .isHistoryEnabled = [this] { return settings_->isClipboardHistoryEnabled.value(); },
                .canOpen = [&coordinator] { return !coordinator.isOnboardingActive(); },
                .openSettings = platform_.openSmartSettings,
            });
        });
}

} // namespace larkspire
