/*
 * Builds the now-playing feature and joins it to the notch. Construction makes the playback
 * source, the lyrics and the view model, then an optional floating player over the same view
 * model; the wiring steps make the presentation and the event handler and connect them to events
 * and settings. Later steps dereference what earlier ones stored, so construction must come before
 * wiring, and the handlers phase before the other two. Plain pointers link the parts, and
 * observations_ holds subscriptions that call into them, which fixes the order of teardown.
 */
#include "NowPlayingFeatureModule.h"

#include "CompositeLyricsProvider.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerWindow.h"
#include "InactiveNowPlayingService.h"
#include "LRCLIBLyricsProvider.h"
#include "LyricsHttpClient.h"
#include "MediaRemoteCommandDispatcher.h"
#include "MediaRemoteNowPlayingService.h"
#include "NotchMediaEventsHandler.h"
#include "NowPlayingApplicationBridge.h"
#include "NowPlayingLog.h"
#include "NowPlayingNotchContent.h"
#include "NowPlayingNotchPresentation.h"
#include "NowPlayingViewModel.h"
#include "OvhLyricsProvider.h"
#include "TrackLyrics.h"
#include "WorkspacePlaybackSourceOpener.h"
#include "YouTubeMusicRemoteClient.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <tuple>

namespace larkspire {

NowPlayingFeatureModule::NowPlayingFeatureModule(NowPlayingPlatformFactory makePlatform, SourceFactory makeSource)
    : makePlatform_(std::move(makePlatform)), makeSource_(std::move(makeSource))
{
}

NowPlayingFeatureModule::~NowPlayingFeatureModule()
{
    // Teardown runs from the users to the used: the subscriptions capture plain pointers to the
    // handler, the controller and the view model, the handler refers to the presentation, and the
    // presentation was given the floating player and the view model. Moving one of these resets
    // can leave a callback or a reference to a destroyed object.
    observations_.clear();
    handler_.reset();
    presentation_.reset();
    // The panel's view goes before the engine that made it.
    floatingPlayer_.reset();
    floatingPlayerEngine_.reset();
    viewModel_.reset();
}

QVariantMap NowPlayingFeatureModule::defaultValues() const
{
    return {
        {NowPlayingViewModel::favoritesKey, QStringList {}},
        {lrclibAddressKey, QStringLiteral("https://lrclib.net")},
        {plainLyricsAddressKey, QStringLiteral("https://api.lyrics.ovh")},
        {lyricsUserAgentKey, QStringLiteral("Larkspire/1.0 (https://larkspire.app)")},
    };
}

std::optional<FeatureSettingsPage> NowPlayingFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.nowPlaying.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/NowPlayingSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::nowPlaying,
        .properties =
            [this] {
                // settings_ is read when the properties are asked for, so the page can be declared
                // before build() sets it; while it is null the page gets a null object.
                return QVariantMap {{QStringLiteral("settings"),
                    QVariant::fromValue<QObject*>(settings_ ? &settings_->mediaAndFiles() : nullptr)}};
            },
        .place = QString(),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    };
}

std::optional<FeatureHomePage> NowPlayingFeatureModule::homePage() const
{
    // presentation_ is read each time the description is made, since the handlers phase of the
    // wiring creates it; a pointer captured here could date from before that.
    return FeatureHomePage {QStringLiteral("mediaPlayer"), [this] {
                                return NotchViewDescription {
                                    QmlModuleImports::url(qmlModule(), QStringLiteral("Views/NowPlayingNotchView.qml")),
                                    presentation_.get(), {{QStringLiteral("isExpanded"), true}}};
                            }};
}

void NowPlayingFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // The view model has to be built first: buildFloatingPlayer() dereferences settings_ and
    // subscribes to viewModel_, both of which build() sets.
    construction.add(
        QStringLiteral("nowPlayingViewModel"), [this](FeatureEnvironment& environment) { build(environment); });
    construction.add(QStringLiteral("floatingPlayer"),
        [this](FeatureEnvironment& environment) { buildFloatingPlayer(environment); });
}

void NowPlayingFeatureModule::build(FeatureEnvironment& environment)
{
    settings_ = environment.settings;
    scheduler_ = &environment.scheduler;
    platform_ = makePlatform_(environment.isRunningUITests);
    NowPlayingDetailPollingConfigurable* detailPolling = nullptr;
    // A source given to the constructor wins over the other branches, even in UI tests. Only the
    // last branch makes the YouTube Music client and the application bridge and sets
    // detailPolling; in the other two the view model gets a null pointer for it.
    if (makeSource_) {
        service_ = makeSource_();
    } else if (environment.isRunningUITests) {
        service_ = std::make_unique<InactiveNowPlayingService>();
    } else {
        youtubeMusic_ = std::make_unique<YouTubeMusicRemoteClient>(environment.scheduler);
        // The bridge keeps references to the client and the platform objects, and the service gets
        // a plain pointer to the bridge, so they are made in this order and must live as long as
        // their users.
        bridge_ = std::make_unique<NowPlayingApplicationBridge>(
            NowPlayingApplicationBridge::Dependencies {environment.scheduler, *platform_.scripts, *platform_.spotify,
                *platform_.youtubeMusicPlayer, *youtubeMusic_});
        auto service = std::make_unique<MediaRemoteNowPlayingService>(environment.scheduler,
            &MediaRemoteAdapterResources::resolve,
            std::make_unique<MediaRemoteCommandDispatcher>(
                environment.scheduler, &MediaRemoteAdapterResources::resolve, *platform_.mediaKeys),
            bridge_.get(), platform_.announcements.get());
        detailPolling = service.get();
        service_ = std::move(service);
    }
    buildLyrics(environment);
    opener_
        = std::make_unique<WorkspacePlaybackSourceOpener>(*platform_.applicationActivator, *platform_.processWindows);
    viewModel_ = std::make_unique<NowPlayingViewModel>(NowPlayingViewModel::Dependencies {
        .service = *service_,
        .detailPolling = detailPolling,
        .audioOutputRouting = *platform_.audioOutputs,
        .lyricsProvider = *lyrics_,
        .favoritesStore = environment.defaults,
        .scheduler = environment.scheduler,
        .sourceFilter = settings_->mediaAndFiles().nowPlayingSourceFilter.value(),
        .favoriteGracePeriod = 8.5,
        .playbackSourceOpener = *opener_,
    });
    environment.services.nowPlaying = viewModel_.get();
}

void NowPlayingFeatureModule::buildLyrics(FeatureEnvironment& environment)
{
    if (environment.isRunningUITests && !makeSource_) {
        lyrics_ = std::make_unique<InactiveLyricsProvider>();
        return;
    }
    // The addresses and the user agent are read once, here; a value changed later is used only
    // after the lyrics are built again.
    lyricsClient_ = std::make_unique<LyricsHttpClient>(environment.defaults.value(lyricsUserAgentKey).toString());
    lrclib_ = std::make_unique<LRCLIBLyricsProvider>(
        QUrl(environment.defaults.value(lrclibAddressKey).toString()), *lyricsClient_);
    plainLyrics_ = std::make_unique<OvhLyricsProvider>(
        QUrl(environment.defaults.value(plainLyricsAddressKey).toString()), *lyricsClient_);
    lyrics_ = std::make_unique<CompositeLyricsProvider>(QList<LyricsProviding*> {lrclib_.get(), plainLyrics_.get()});
}

void NowPlayingFeatureModule::buildFloatingPlayer(FeatureEnvironment& environment)
{
    // Without overlays or screens no controller is made; declareNotchWiring() then hands the
    // presentation whatever floatingPlayer_ holds, and observeSettings() skips the lock handling
    // when that is null.
    if (environment.overlays == nullptr || environment.screens == nullptr) {
        return;
    }
    motion_ = environment.motion;
    MediaAndFilesSettingsStore& media = settings_->mediaAndFiles();
    // Enabling goes in a circle: setEnabled writes the setting, and the subscription below brings
    // the new value back through setEnabledSetting(). The settings store is captured by reference
    // and so must outlive the controller.
    floatingPlayer_ = std::make_unique<FloatingPlayerController>(FloatingPlayerController::Dependencies {
        .defaults = environment.defaults,
        .screens = *environment.screens,
        .overlays = *environment.overlays,
        .notchScreenFrame = environment.notchScreenFrame,
        .setEnabled = [&media](bool enabled) { media.isFloatingPlayerEnabled.set(enabled); },
        .buildView = [this](FloatingPlayerWindow& window,
                         FloatingPlayerController& controller) { buildFloatingPlayerView(window, controller); },
    });
    FloatingPlayerController* controller = floatingPlayer_.get();
    observations_.add(media.isFloatingPlayerEnabled.subscribe(
        controller, [controller](const bool& enabled) { controller->setEnabledSetting(enabled); }));
    observations_.add(
        viewModel_->snapshot.subscribe(controller, [controller](const std::optional<NowPlayingSnapshot>& shown) {
            controller->setHasSession(shown.has_value());
        }));
    FloatingPlayerController::setCurrent(controller);
}

void NowPlayingFeatureModule::buildFloatingPlayerView(
    FloatingPlayerWindow& window, FloatingPlayerController& controller)
{
    // One engine is made with the first view and reused for later ones. Motion preferences and
    // import paths are set before a component is loaded, as the view's file resolves its imports
    // at that moment.
    if (!floatingPlayerEngine_) {
        floatingPlayerEngine_ = std::make_unique<QQmlEngine>();
        if (motion_ != nullptr) {
            QmlMotionPreferences::provide(*floatingPlayerEngine_, *motion_);
        }
        QmlModuleImports::addTo(*floatingPlayerEngine_);
    }
    QQmlComponent component(floatingPlayerEngine_.get(),
        QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.NowPlaying"), QStringLiteral("Views/FloatingPlayerView.qml")));
    // A component that is not ready is not instantiated, and an object that is no QQuickItem fails
    // the cast; both end in the error branch, where deleting a null pointer does nothing.
    QObject* created = component.isReady()
        ? component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)},
              {QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())}})
        : nullptr;
    auto* view = qobject_cast<QQuickItem*>(created);
    if (view == nullptr) {
        qCCritical(lcNowPlaying) << "the floating player's view could not be created:" << component.errorString();
        delete created;
        return;
    }
    // setParent() gives the window ownership of the view, so the view goes with it, while
    // setParentItem() puts the view into the visible scene; neither call does the other's work.
    view->setParent(&window);
    view->setParentItem(window.contentItem());
}

void NowPlayingFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    const QString name = QStringLiteral("nowPlaying");
    wiring.add(Phase::handlers, name, [this](NotchEventCoordinator& coordinator) {
        NotchViewModel& notch = coordinator.notchViewModel();
        presentation_ = std::make_unique<NowPlayingNotchPresentation>(NowPlayingNotchPresentation::Dependencies {
            .viewModel = *viewModel_,
            .media = settings_->mediaAndFiles(),
            .application = settings_->application(),
            .collapseNotch = [&notch] { notch.engine().handleOutsideClick(); },
        });
        presentation_->setFloatingPlayer(floatingPlayer_.get());
        handler_ = std::make_unique<NotchMediaEventsHandler>(
            notch, *settings_, *presentation_, *scheduler_, *platform_.activeApplications);
    });
    // The lambdas copy the handler's pointer when this step runs, so the handlers phase must have
    // filled handler_ by then.
    wiring.add(Phase::routes, name, [this](NotchEventCoordinator& coordinator) {
        // What began during onboarding shows once it has finished.
        coordinator.routeDeferred(
            viewModel_->event,
            [handler = handler_.get()](const NowPlayingEvent& event) { handler->handleNowPlaying(event); },
            [handler = handler_.get(), nowPlaying = viewModel_.get(), &media = settings_->mediaAndFiles()] {
                if (media.isNowPlayingLiveActivityEnabled.value() && nowPlaying->hasActiveSession()) {
                    handler->syncNowPlayingPlaybackState();
                    handler->showNowPlayingLiveActivity();
                }
            });
    });
    wiring.add(Phase::settingsObservations, name,
        [this](NotchEventCoordinator& coordinator) { observeSettings(coordinator); });
}

void NowPlayingFeatureModule::observeSettings(NotchEventCoordinator& coordinator)
{
    NotchMediaEventsHandler* handler = handler_.get();
    NowPlayingViewModel* nowPlaying = viewModel_.get();
    NotchViewModel& notch = coordinator.notchViewModel();
    if (FloatingPlayerController* floatingPlayer = floatingPlayer_.get()) {
        // The lock state is set once by hand, because the signal reports only later changes. With
        // the controller as context object the connection ends when it is destroyed.
        floatingPlayer->setLocked(notch.isLocked());
        QObject::connect(&notch, &NotchViewModel::isLockedChanged, floatingPlayer,
            [floatingPlayer, &notch] { floatingPlayer->setLocked(notch.isLocked()); });
    }
    // The notch's views are put away while the screen is locked and laid out
    // anew when the notch changes its size or form: what they had registered
    // as shown no longer is.
    QObject::connect(&notch, &NotchViewModel::isLockedChanged, nowPlaying, [nowPlaying, &notch] {
        if (notch.isLocked()) {
            nowPlaying->clearPresentationActivityState();
        }
    });
    observations_.add(notch.notchModelPublisher().subscribe(nowPlaying,
        [nowPlaying, frame = std::make_shared<std::optional<std::tuple<double, double, bool>>>()](
            const NotchModel& model) {
            // The first model is only recorded. After 200 by 32 the same size again does nothing,
            // while 220 by 32, or a change of isDynamicIsland alone, clears the registered views.
            const std::tuple<double, double, bool> presentation {
                model.baseWidth, model.baseHeight, model.isDynamicIsland};
            if (frame->has_value() && **frame != presentation) {
                nowPlaying->clearPresentationActivityState();
            }
            *frame = presentation;
        }));
    observations_.add(notch.notchModelPublisher().subscribe(
        handler, [handler, expanded = std::make_shared<std::optional<bool>>()](const NotchModel& model) {
            // An empty optional differs from both true and false, so the first model enters here,
            // is recorded and is not reported. The sequence false, false, true thus calls
            // handleExpansionChange() once, with true.
            if (*expanded != model.isLiveActivityExpanded) {
                const bool first = !expanded->has_value();
                *expanded = model.isLiveActivityExpanded;
                if (!first) {
                    handler->handleExpansionChange(model.isLiveActivityExpanded);
                }
            }
        }));
    MediaAndFilesSettingsStore& media = settings_->mediaAndFiles();
    observations_.add(media.isNowPlayingLiveActivityEnabled.subscribe(handler,
        [handler, nowPlaying, &media, &notch](const bool& enabled) {
            // Turning the setting off hides the activity directly through the notch, whatever the
            // track is doing; a hide still waiting is cancelled first, as it has nothing left to
            // do.
            if (!enabled) {
                handler->cancelDeferredNowPlayingHide();
                notch.send(NotchState::hideLiveActivity(NowPlayingNotchContent::contentID()));
                return;
            }
            if (!nowPlaying->hasActiveSession()) {
                return;
            }
            handler->cancelDeferredNowPlayingHide();
            // The mark of the pause timer is cleared before showing, so a track it had hidden
            // counts as not hidden once the setting is turned on again.
            handler->isNowPlayingHiddenForPauseTimer = false;
            if (media.isNowPlayingLiveActivityEnabled.value()) {
                handler->showNowPlayingLiveActivity();
                handler->syncNowPlayingPlaybackState();
            }
        },
        {.dropFirst = true, .dropDuplicates = true}));
    // The generic parameter lets one lambda serve both settings below. The value passed is
    // ignored, because the handler reads the timer and its delay itself when it uses them.
    const auto resync = [handler, nowPlaying, &media](const auto&) {
        if (media.isNowPlayingLiveActivityEnabled.value() && nowPlaying->hasActiveSession()) {
            handler->syncNowPlayingPlaybackState();
        }
    };
    observations_.add(media.isNowPlayingPauseHideTimerEnabled.subscribe(handler, resync, {.dropFirst = true}));
    observations_.add(media.nowPlayingPauseHideDelay.subscribe(handler, resync, {.dropFirst = true}));
}

} // namespace larkspire
