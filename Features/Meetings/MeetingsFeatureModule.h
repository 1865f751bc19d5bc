#pragma once

// The meetings as the program assembles them: the call monitor over the
// platform's microphones and camera probe (none under UI tests, where the
// view model stays idle), the microphone control, the view model the shell's
// monitoring rules start and stop, the events handler on a deferred route,
// the call activity's views and the Meetings settings page.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/AudioInputDevices.h"
#include "Platform/CameraUseProbe.h"
#include "Platform/InstalledApplications.h"
#include "Platform/ProcessWindowActivator.h"

#include <functional>
#include <memory>

namespace larkspire {

class MeetingMonitor;
class MeetingsViewModel;
class MicrophoneControl;
class NotchMeetingsEventsHandler;

struct MeetingsPlatform {
    // None: no call is ever seen.
    std::unique_ptr<AudioInputDevices> microphones;
    std::unique_ptr<CameraUseProbe> cameras;
    std::unique_ptr<InstalledApplications> applications;
    std::unique_ptr<ProcessWindowActivator> windows;
};

class MeetingsFeatureModule final : public FeatureModule {
public:
    using PlatformFactory = std::function<MeetingsPlatform(bool isRunningUITests)>;

    explicit MeetingsFeatureModule(PlatformFactory makePlatform);
    ~MeetingsFeatureModule() override;

    QString name() const override { return QStringLiteral("Meetings"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Meetings"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran (the monitor also without microphones).
    MeetingsViewModel* viewModel() const { return viewModel_.get(); }
    MeetingMonitor* monitor() const { return monitor_.get(); }

private:
    PlatformFactory makePlatform_;
    MeetingsPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    UserDefaults* defaults_ = nullptr;
    std::unique_ptr<MicrophoneControl> control_;
    std::unique_ptr<MeetingMonitor> monitor_;
    std::unique_ptr<MeetingsViewModel> viewModel_;
    std::unique_ptr<NotchMeetingsEventsHandler> handler_;
};

} // namespace larkspire
