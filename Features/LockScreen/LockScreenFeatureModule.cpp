/*
 * Assembles the lock screen in two stages that must run in order: construction fills in the
 * platform, the settings and the sound objects, then the notch wiring makes the events handler and
 * the two window managers from them. The playing track goes from the now-playing view model,
 * through a conversion, to the panel manager. The lock-screen manager is borrowed from the
 * environment and may be null, in which case neither the handler nor the window managers are made.
 */
#include "LockScreenFeatureModule.h"

#include "LockScreenFeatureSettingsStore.h"
#include "LockScreenLiveActivityWindowManager.h"
#include "LockScreenPanelManager.h"
#include "LockScreenSoundChooser.h"
#include "LockScreenSoundPlayer.h"
#include "NotchLockScreenEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Platform/InactiveLockScreenWindowHost.h"
#include "Platform/InactiveOpenFileChooser.h"
#include "Platform/InactiveSoundFilePlayback.h"

namespace larkspire {

namespace {

LockScreenPanelSnapshot lockScreenPanelSnapshotOf(const NowPlayingSnapshot& snapshot)
{
    return LockScreenPanelSnapshot {.title = snapshot.title,
        .artist = snapshot.artist,
        .album = snapshot.album,
        .duration = snapshot.duration,
        .elapsedTime = snapshot.elapsedTime,
        .isPlaying = snapshot.isPlaying()};
}

} // namespace

LockScreenFeatureModule::LockScreenFeatureModule(
    std::function<LockScreenPlatform()> makePlatform, NowPlayingFeatureModule* nowPlaying)
    : makePlatform_(std::move(makePlatform)), nowPlaying_(nowPlaying)
{
}

LockScreenFeatureModule::~LockScreenFeatureModule()
{
    // The manager outlives the feature: it must not play through a player that is gone.
    if (manager_ != nullptr) {
        manager_->setSoundPlayer(nullptr);
    }
    // The wiring makes both window managers in one step, so testing one pointer covers the two.
    if (overlayManager_) {
        overlayManager_->invalidate();
        panelManager_->invalidate();
    }
}

std::optional<FeatureSettingsPage> LockScreenFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.lockScreen.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/LockScreen/Views/LockScreenSettingsPage.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::lockScreen,
        .properties =
            [this] {
                // The pointers are read when this function is called, not when the page is
                // described, so before construction has run both properties are null. It captures
                // the module and must not be called after the module is gone.
                return QVariantMap {
                    {QStringLiteral("settings"), QVariant::fromValue<QObject*>(settings_.get())},
                    {QStringLiteral("soundChooser"), QVariant::fromValue<QObject*>(soundChooser_.get())},
                };
            },
        .place = QString(),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    };
}

void LockScreenFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(
        QStringLiteral("lockScreenManager"), [this](FeatureEnvironment& environment) { build(environment); });
}

void LockScreenFeatureModule::build(FeatureEnvironment& environment)
{
    // Without a factory, or under UI tests, platform_ keeps its empty parts. Each part is then
    // filled on its own below, so a factory may supply only some of them, and the later
    // dereferences of sound, files and windows hold in every case.
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    if (!platform_.sound) {
        platform_.sound = std::make_unique<InactiveSoundFilePlayback>();
    }
    if (!platform_.files) {
        platform_.files = std::make_unique<InactiveOpenFileChooser>();
    }
    if (!platform_.windows) {
        platform_.windows = std::make_unique<InactiveLockScreenWindowHost>();
    }
    defaults_ = &environment.defaults;
    scheduler_ = &environment.scheduler;
    // Made before the reset hook, the media panel switch and the sound chooser, since all three
    // use it.
    settings_ = std::make_unique<LockScreenFeatureSettingsStore>(environment.defaults);
    environment.settings->setReset(SettingsViewModel::ResetGroup::lockScreen, [this] { settings_->reset(); });
    // The shared services get a raw pointer into settings_, so it is valid only as long as this
    // store lives and is not replaced.
    environment.services.lockScreenMediaPanelSwitch = &settings_->isLockScreenMediaPanelEnabled;
    // platform_ is declared before the objects built on it, so it is destroyed after them; keep
    // that order in the header.
    soundPlayer_
        = std::make_unique<LockScreenSoundPlayer>(*platform_.sound, environment.defaults, platform_.soundsFolder);
    soundChooser_ = std::make_unique<LockScreenSoundChooser>(*settings_, *platform_.sound, *platform_.files);
    manager_ = environment.lockScreenManager;
    // Under UI tests the player exists and soundPlayer() returns it, but the manager is not given
    // it.
    if (manager_ != nullptr && !environment.isRunningUITests) {
        manager_->setSoundPlayer(soundPlayer_.get());
    }
}

// The panel follows every snapshot and artwork the view model presents.
void LockScreenFeatureModule::feedPanel(NowPlayingViewModel& viewModel)
{
    // Both hooks below run this one function, which reads the current snapshot and the current
    // artwork together. A change to either therefore sends the panel a full pair, and a missing
    // snapshot is passed on as no track.
    const auto update = [panel = panelManager_.get(), model = &viewModel] {
        const std::optional<NowPlayingSnapshot>& shown = model->snapshot.value();
        panel->updateNowPlaying(
            shown ? std::optional(lockScreenPanelSnapshotOf(*shown)) : std::nullopt, model->artworkImage());
    };
    subscriptions_.add(viewModel.snapshot.subscribe(
        panelManager_.get(), [update](const std::optional<NowPlayingSnapshot>&) { update(); }));
    // The panel manager is the connection's context, so Qt drops the connection when either end is
    // destroyed and the captured raw pointers are not used after that.
    QObject::connect(&viewModel, &NowPlayingViewModel::artworkImageChanged, panelManager_.get(), update);
}

void LockScreenFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    // The manager is tested when the phase runs, not when it is declared, because construction
    // sets it in between.
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("lockScreen"), [this](NotchEventCoordinator& coordinator) {
            if (manager_ == nullptr) {
                return;
            }
            handler_
                = std::make_unique<NotchLockScreenEventsHandler>(coordinator.notchViewModel(), *manager_, *settings_);
            overlayManager_ = std::make_unique<LockScreenLiveActivityWindowManager>(
                *manager_, coordinator.notchViewModel(), *defaults_, *scheduler_, *platform_.windows);
            panelManager_
                = std::make_unique<LockScreenPanelManager>(*manager_, *defaults_, *scheduler_, *platform_.windows);
            // The view model is looked up once, here. If the now-playing module has none by this
            // phase, the panel is fed no track.
            if (NowPlayingViewModel* nowPlaying = nowPlaying_ != nullptr ? nowPlaying_->viewModel() : nullptr) {
                feedPanel(*nowPlaying);
            }
        });
    wiring.add(
        NotchFeatureWiring::Phase::routes, QStringLiteral("lockScreen"), [this](NotchEventCoordinator& coordinator) {
            // handler_ also serves as the sign that the handlers phase did its work. It is set
            // only when manager_ is not null, which is why manager_ is used here without a test of
            // its own.
            if (handler_) {
                coordinator.routeGated(manager_->event,
                    [handler = handler_.get()](LockScreenEvent event) { handler->handleLockScreenEvent(event); });
            }
        });
    wiring.add(NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("lockScreen"),
        [this](NotchEventCoordinator& coordinator) {
            if (!handler_) {
                return;
            }
            // The first value is not dropped here, unlike for the style below. Switching off hides
            // the activity; switching on during a lock sends the handler a started event, so it
            // need not wait for the next lock.
            subscriptions_.add(settings_->isLockScreenLiveActivityEnabled.subscribe(&coordinator,
                [this, notch = &coordinator.notchViewModel()](bool isEnabled) {
                    if (!isEnabled) {
                        notch->send(NotchState::hideLiveActivity(QStringLiteral("lockScreen")));
                    } else if (manager_->isLocked()) {
                        handler_->handleLockScreenEvent(LockScreenEvent::started);
                    }
                },
                {.dropDuplicates = true}));
            // Only a real change of style counts: the first value is dropped, as there is no
            // earlier style to refresh from.
            subscriptions_.add(settings_->lockScreenStyle.subscribe(&coordinator,
                [this](LockScreenStyle) { handler_->refreshShownStyle(); },
                {.dropFirst = true, .dropDuplicates = true}));
        });
}

} // namespace larkspire
