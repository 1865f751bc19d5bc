/*
 * Builds the recording feature in stages and connects its parts. Construction makes the platform
 * and the view models, and the monitor declaration and notch wiring then dereference what it made,
 * so they must come after it. In use, an event of the recording view model passes the gated route
 * to the events handler, which holds a callback leading to the stored stop handler. Changes of the
 * recording settings reach the same handler as a refresh. The module owns these objects, while the
 * lambdas and declarations hold plain pointers or references to them.
 */
#include "ScreenRecordingFeatureModule.h"

#include "InactiveScreenRecordingMonitor.h"
#include "NotchScreenRecordingEventsHandler.h"
#include "ScreenCaptureFolderChooser.h"
#include "ScreenRecordingResultViewModel.h"
#include "ScreenRecordingSettingsStore.h"
#include "ScreenRecordingViewModel.h"
#include "SystemScreenRecordingMonitor.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveFolderChooser.h"
#include "Platform/InactiveMovieFiles.h"
#include "Platform/InactiveScreenCaptureDetection.h"

namespace larkspire {

ScreenRecordingFeatureModule::ScreenRecordingFeatureModule(std::function<ScreenRecordingPlatform()> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

// Defined here because the unique_ptr members need their forward-declared types to be complete
// when they delete them.
ScreenRecordingFeatureModule::~ScreenRecordingFeatureModule() = default;

std::optional<FeatureSettingsPage> ScreenRecordingFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.screenRecording.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenCaptureSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::screenRecording,
        .properties =
            [this] {
                // The pointers are looked up when the properties are asked for, not when the page
                // is described, so a description made before the construction still yields the
                // built objects later.
                return QVariantMap {
                    {QStringLiteral("settings"), QVariant::fromValue<QObject*>(settings_.get())},
                    {QStringLiteral("folders"), QVariant::fromValue<QObject*>(folderChooser_.get())},
                    {QStringLiteral("recording"), QVariant::fromValue<QObject*>(viewModel_.get())},
                };
            },
        .place = QStringLiteral("screenRecording"),
        .windowModels = {{QStringLiteral("appearanceSettings"), SettingsWindowModel::notchSettings}},
    };
}

ScreenRecordingSettingsStore& ScreenRecordingFeatureModule::settings(UserDefaults& defaults)
{
    // Whichever side asks first creates the store; the defaults passed on later calls are ignored.
    if (!settings_) {
        settings_ = std::make_unique<ScreenRecordingSettingsStore>(defaults);
    }
    return *settings_;
}

MovieFiles& ScreenRecordingFeatureModule::movies() const
{
    // Lets a reference be returned even before the platform is built. A caller that keeps the
    // reference from that time stays with the inactive reader, so ask again after the
    // construction.
    static InactiveMovieFiles none;
    return platform_.movies ? *platform_.movies : none;
}

void ScreenRecordingFeatureModule::buildPlatform(FeatureEnvironment& environment)
{
    // With no factory, or under UI tests, the platform's members are still null here, and a
    // factory may also fill only some of them. The inactive implementations below close each gap,
    // so later steps can dereference the members without checking.
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    if (!platform_.captures) {
        platform_.captures = std::make_unique<InactiveScreenCaptureDetection>();
    }
    if (!platform_.movies) {
        platform_.movies = std::make_unique<InactiveMovieFiles>();
    }
    if (!platform_.workspace) {
        platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
    }
    if (!platform_.folders) {
        platform_.folders = std::make_unique<InactiveFolderChooser>();
    }
}

void ScreenRecordingFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // This step has to run before the next one: it builds the platform, whose folder chooser and
    // capture detection the next step dereferences.
    construction.add(QStringLiteral("screenRecordingResultViewModel"), [this](FeatureEnvironment& environment) {
        buildPlatform(environment);
        resultViewModel_ = std::make_unique<ScreenRecordingResultViewModel>(
            *platform_.movies, *platform_.workspace, environment.scheduler);
    });
    construction.add(QStringLiteral("screenRecordingViewModel"), [this](FeatureEnvironment& environment) {
        ScreenRecordingSettingsStore& store = settings(environment.defaults);
        settingsViewModel_ = environment.settings;
        // The reset holds a reference to the store this module owns, so the module must still
        // exist whenever a reset runs.
        environment.settings->setReset(SettingsViewModel::ResetGroup::screenRecording, [&store] { store.reset(); });
        folderChooser_ = std::make_unique<ScreenCaptureFolderChooser>(store, *platform_.folders);
        std::unique_ptr<ScreenRecordingMonitoring> monitor;
        if (environment.isRunningUITests) {
            monitor = std::make_unique<InactiveScreenRecordingMonitor>();
        } else {
            monitor = std::make_unique<SystemScreenRecordingMonitor>(*platform_.captures, environment.scheduler);
        }
        viewModel_ = std::make_unique<ScreenRecordingViewModel>(std::move(monitor), environment.scheduler);
    });
}

void ScreenRecordingFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The monitor and its switch are handed over as plain pointers and stay owned here. Taking the
    // switch's address already needs the store, so the construction must have run.
    monitors.add({.name = name(),
        .monitor = viewModel_.get(),
        .switches = {&settings_->isScreenRecordingLiveActivityEnabled},
        .runs = {}});
}

void ScreenRecordingFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("screenRecording"),
        [this](NotchEventCoordinator& coordinator) {
            // The two later phases copy this handler's plain pointer when they run, so it has to
            // exist by then; otherwise they would capture null.
            handler_ = std::make_unique<NotchScreenRecordingEventsHandler>(
                coordinator.notchViewModel(), *viewModel_, *resultViewModel_, *settings_, *settingsViewModel_, [this] {
                    // Reads the member at each call instead of copying it now, so a stop handler
                    // set after the wiring still takes effect. With none set, the call does
                    // nothing.
                    if (recordingStopped_) {
                        recordingStopped_();
                    }
                });
        });
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("screenRecording"),
        [this](NotchEventCoordinator& coordinator) {
            coordinator.routeGated(viewModel_->event,
                [handler = handler_.get()](ScreenRecordingEvent event) { handler->handleScreenRecordingEvent(event); });
        });
    wiring.add(NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("screenRecording"),
        [this](NotchEventCoordinator& coordinator) {
            // The generic parameter lets one lambda serve both the switches and the style, whose
            // value types differ. The new value is not passed on.
            const auto refresh = [handler = handler_.get()](const auto&) { handler->refreshShownRecording(); };
            // Subscribing alone must not cause a refresh, nor must storing the value a setting
            // already has.
            constexpr SubscribeOptions changes {.dropFirst = true, .dropDuplicates = true};
            subscriptions_.add(
                settings_->isScreenRecordingLiveActivityEnabled.subscribe(&coordinator, refresh, changes));
            subscriptions_.add(
                settings_->isScreenRecordingDefaultStrokeEnabled.subscribe(&coordinator, refresh, changes));
            subscriptions_.add(settings_->screenRecordingStyle.subscribe(&coordinator, refresh, changes));
            // The program-wide outline switch is watched too, because the recording's content
            // combines it with the feature's own switch.
            subscriptions_.add(settingsViewModel_->application().isDefaultActivityStrokeEnabled.subscribe(
                &coordinator, refresh, changes));
        });
}

} // namespace larkspire
