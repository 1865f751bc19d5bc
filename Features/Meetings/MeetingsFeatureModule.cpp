/*
 * Builds the meetings objects and connects them to the notch, in steps that depend on each other.
 * Construction keeps the settings and defaults, completes the platform services and makes the
 * control, the monitor and the view model. The handlers phase then makes the events handler from
 * those, and the deferred route takes a pointer to that handler. Run out of this order, a later
 * step would work with null pointers.
 */
#include "MeetingsFeatureModule.h"

#include "MeetingMonitor.h"
#include "MeetingsViewModel.h"
#include "MicrophoneControl.h"
#include "NotchMeetingsEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/MediaSettingsPageProperties.h"
#include "Platform/InactiveCameraUseProbe.h"
#include "Platform/InactiveInstalledApplications.h"
#include "Platform/InactiveProcessWindowActivator.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QDateTime>

namespace larkspire {

MeetingsFeatureModule::MeetingsFeatureModule(PlatformFactory makePlatform) : makePlatform_(std::move(makePlatform))
{
}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// them complete to delete them. Members go in reverse order of declaration: handler, view model,
// monitor, control, then the platform they refer to.
MeetingsFeatureModule::~MeetingsFeatureModule() = default;

std::optional<FeatureSettingsPage> MeetingsFeatureModule::settingsPage() const
{
    // The properties lambda reads settings_ when it is called, not when the page is described;
    // until construction has run, settings_ is null.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.meetings.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/MeetingsSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::meetings,
        .properties = [this] { return MediaSettingsPageProperties::of(settings_); },
        .place = QString(),
        .windowModels = {},
    };
}

void MeetingsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("meetingsViewModel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        defaults_ = &environment.defaults;
        if (makePlatform_) {
            platform_ = makePlatform_(environment.isRunningUITests);
        }
        // Cameras, applications and windows are dereferenced below, so a missing one gets an
        // inactive implementation. Microphones get none: their absence means no control and no
        // monitor.
        if (!platform_.cameras) {
            platform_.cameras = std::make_unique<InactiveCameraUseProbe>();
        }
        if (!platform_.applications) {
            platform_.applications = std::make_unique<InactiveInstalledApplications>();
        }
        if (!platform_.windows) {
            platform_.windows = std::make_unique<InactiveProcessWindowActivator>();
        }
        // Stands when there are no microphones: the empty optional means that nothing could be
        // set, which the view model counts as a failure.
        MeetingsViewModel::SetMuted setMuted = [](bool, quint32) { return std::optional<bool>(); };
        if (platform_.microphones) {
            control_ = std::make_unique<MicrophoneControl>(*platform_.microphones, environment.defaults);
            monitor_ = std::make_unique<MeetingMonitor>(
                *platform_.microphones, *platform_.cameras, QCoreApplication::applicationPid());
            // The raw pointer stays valid for the view model's life, since control_ is declared
            // before viewModel_ and so destroyed after it.
            setMuted
                = [control = control_.get()](bool muted, quint32 device) { return control->setMuted(muted, device); };
        }
        viewModel_ = std::make_unique<MeetingsViewModel>(MeetingsViewModel::Services {.monitor = monitor_.get(),
            .now = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; },
            .setMuted = std::move(setMuted),
            .applications = *platform_.applications,
            .windows = *platform_.windows});
        environment.services.meetings = viewModel_.get();
    });
}

void MeetingsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("meetings"), [this](NotchEventCoordinator& coordinator) {
            handler_ = std::make_unique<NotchMeetingsEventsHandler>(
                coordinator.notchViewModel(), *viewModel_, *settings_, *defaults_);
        });
    wiring.add(NotchFeatureWiring::Phase::deferredRoutes, QStringLiteral("meetings"),
        [this](NotchEventCoordinator& coordinator) {
            // The handler's pointer is copied at this moment, so the handlers phase must have
            // filled handler_ already.
            coordinator.routeDeferred(
                viewModel_->event, [handler = handler_.get()](MeetingEvent event) { handler->handle(event); },
                [this] {
                    // Derives the event from whether there is a call now, not from the events sent
                    // before.
                    handler_->handle(
                        viewModel_ && viewModel_->hasCall() ? MeetingEvent::started : MeetingEvent::stopped);
                });
        });
}

} // namespace larkspire
