#pragma once

// The lock screen as the program assembles it: its settings store with its
// reset, the lock and unlock sounds handed to the one lock-screen manager,
// the events handler with its gated route and settings observations, the lock
// activity's view and the Lock Screen settings page.
//
// Nothing of ours stands above a locker on this desktop (an override-redirect
// window raised over it would show notices and controls to anyone at the
// machine and could hide the password prompt), so the windows above the lock
// screen are never made here: the window host is the inactive one.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/LockScreenWindowHost.h"
#include "Platform/OpenFileChooser.h"
#include "Platform/SoundFilePlayback.h"

#include "Foundation/Subscription.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FeatureEnvironment;
class LockScreenFeatureSettingsStore;
class LockScreenLiveActivityWindowManager;
class LockScreenPanelManager;
class LockScreenManager;
class LockScreenSoundChooser;
class LockScreenSoundPlayer;
class NotchLockScreenEventsHandler;
class NowPlayingFeatureModule;
class NowPlayingViewModel;
class Scheduler;
class UserDefaults;

struct LockScreenPlatform {
    std::unique_ptr<SoundFilePlayback> sound;
    std::unique_ptr<OpenFileChooser> files;
    // Where the program's own lock and unlock sounds lie.
    QString soundsFolder;
    // The windows above the lock screen; none: the inactive host, which makes none.
    std::unique_ptr<LockScreenWindowHost> windows;
};

class LockScreenFeatureModule final : public FeatureModule {
public:
    // Under UI tests the platform is not made: nothing plays and no dialog opens.
    // `nowPlaying` feeds the media panel its track; without it the panel has none.
    explicit LockScreenFeatureModule(
        std::function<LockScreenPlatform()> makePlatform = {}, NowPlayingFeatureModule* nowPlaying = nullptr);
    ~LockScreenFeatureModule() override;

    QString name() const override { return QStringLiteral("LockScreen"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.LockScreen"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    LockScreenFeatureSettingsStore* settings() const { return settings_.get(); }
    LockScreenSoundPlayer* soundPlayer() const { return soundPlayer_.get(); }
    LockScreenSoundChooser* soundChooser() const { return soundChooser_.get(); }
    NotchLockScreenEventsHandler* handler() const { return handler_.get(); }
    LockScreenLiveActivityWindowManager* overlayManager() const { return overlayManager_.get(); }
    LockScreenPanelManager* panelManager() const { return panelManager_.get(); }

private:
    void build(FeatureEnvironment& environment);
    void feedPanel(NowPlayingViewModel& viewModel);

    std::function<LockScreenPlatform()> makePlatform_;
    NowPlayingFeatureModule* nowPlaying_ = nullptr;
    LockScreenPlatform platform_;
    LockScreenManager* manager_ = nullptr;
    std::unique_ptr<LockScreenFeatureSettingsStore> settings_;
    std::unique_ptr<LockScreenSoundPlayer> soundPlayer_;
    std::unique_ptr<LockScreenSoundChooser> soundChooser_;
    std::unique_ptr<NotchLockScreenEventsHandler> handler_;
    std::unique_ptr<LockScreenLiveActivityWindowManager> overlayManager_;
    std::unique_ptr<LockScreenPanelManager> panelManager_;
    UserDefaults* defaults_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
