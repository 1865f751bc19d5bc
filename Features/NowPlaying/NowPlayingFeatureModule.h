#pragma once

// What plays on the desktop as the program assembles it: the snapshot source
// over the adapter (inactive under UI tests), the now-playing view model in
// the shell's now-playing slot, the floating player's controller (where the
// program gives windows), the presentation the notch's players are shown with,
// and the media events handler with its gated route and its observations of
// the notch's expansion and the now-playing settings. The platform services
// come from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/NowPlayingPlatformServices.h"

#include <functional>
#include <memory>

class QQmlEngine;

namespace larkspire {

class FloatingPlayerController;
class FloatingPlayerWindow;
class LyricsHttpClient;
class LyricsProviding;
class MotionPreferences;
class NotchMediaEventsHandler;
class NowPlayingApplicationBridge;
class NowPlayingNotchPresentation;
class PlaybackSourceOpening;
class YouTubeMusicRemoteClient;
class NowPlayingSnapshotSource;
class NotchEventCoordinator;
class NowPlayingViewModel;
class Scheduler;
class SettingsViewModel;
struct FeatureEnvironment;

class NowPlayingFeatureModule final : public FeatureModule {
public:
    // Makes the snapshot source in place of the adapter's (a test's player); empty: the adapter's.
    using SourceFactory = std::function<std::unique_ptr<NowPlayingSnapshotSource>()>;

    static inline const QString lrclibAddressKey = QStringLiteral("settings.nowPlaying.lyrics.lrclibAddress");
    static inline const QString plainLyricsAddressKey = QStringLiteral("settings.nowPlaying.lyrics.plainLyricsAddress");
    static inline const QString lyricsUserAgentKey = QStringLiteral("settings.nowPlaying.lyrics.userAgent");

    explicit NowPlayingFeatureModule(NowPlayingPlatformFactory makePlatform, SourceFactory makeSource = {});
    ~NowPlayingFeatureModule() override;

    QString name() const override { return QStringLiteral("NowPlaying"); }
    QVariantMap defaultValues() const override;
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.NowPlaying"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;
    // The expanded player, as the media player home page.
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; null before it ran.
    NowPlayingViewModel* viewModel() const { return viewModel_.get(); }
    NotchMediaEventsHandler* handler() const { return handler_.get(); }
    FloatingPlayerController* floatingPlayer() const { return floatingPlayer_.get(); }
    NowPlayingNotchPresentation* presentation() const { return presentation_.get(); }

private:
    void build(FeatureEnvironment& environment);
    void buildLyrics(FeatureEnvironment& environment);
    void buildFloatingPlayer(FeatureEnvironment& environment);
    void buildFloatingPlayerView(FloatingPlayerWindow& window, FloatingPlayerController& controller);
    void observeSettings(NotchEventCoordinator& coordinator);

    NowPlayingPlatformFactory makePlatform_;
    SourceFactory makeSource_;
    NowPlayingPlatformServices platform_;
    SettingsViewModel* settings_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<YouTubeMusicRemoteClient> youtubeMusic_;
    std::unique_ptr<NowPlayingApplicationBridge> bridge_;
    std::unique_ptr<NowPlayingSnapshotSource> service_;
    std::unique_ptr<LyricsHttpClient> lyricsClient_;
    std::unique_ptr<LyricsProviding> lrclib_;
    std::unique_ptr<LyricsProviding> plainLyrics_;
    std::unique_ptr<LyricsProviding> lyrics_;
    std::unique_ptr<PlaybackSourceOpening> opener_;
    std::unique_ptr<NowPlayingViewModel> viewModel_;
    MotionPreferences* motion_ = nullptr;
    // The floating player's view lives in an engine of its own, made when the panel first shows.
    std::unique_ptr<QQmlEngine> floatingPlayerEngine_;
    std::unique_ptr<FloatingPlayerController> floatingPlayer_;
    std::unique_ptr<NowPlayingNotchPresentation> presentation_;
    std::unique_ptr<NotchMediaEventsHandler> handler_;
    SubscriptionBag observations_;
};

} // namespace larkspire
