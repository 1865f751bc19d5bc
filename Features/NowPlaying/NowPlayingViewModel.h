#pragma once

// The one face of what plays, for the notch and every player view. It takes
// the snapshots of its source, follows only the players the source filter
// allows (keeping the followed player's last track while another plays), holds
// a report gap for transientSessionGracePeriod before it ends the session,
// turns the artwork over on a track change and presents the new track half-way
// through the turn, and publishes started, stopped and play/pause events.
//
// Commands change the presented snapshot at once and correct the following
// reports for a grace period (play/pause 1.2 s, seek 1.5 s, favourite given).
// Favourites of players that keep none are kept locally
// ("settings.nowPlaying.favoriteTrackKeys"). Lyrics are looked up only while a
// lyrics view is shown, and a failed lookup is retried once per track after
// lyricsRetryDelay. Detail polling of the source runs while monitoring and a
// detailed view is shown. Artwork is decoded, and its palette taken, off the
// main thread (NowPlayingArtworkProcessor); image and palette change together. Delayed work holds the object weakly and
// carries the start/stop generation. Main thread only.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkPalette.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkProcessor.h"
#include "NowPlayingEvent.h"
#include "NowPlayingSnapshotSource.h"
#include "PlaybackSourceOpening.h"
#include "TrackLyrics.h"

#include "Core/FeatureServices/NowPlayingMonitoring.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"
#include "Platform/AudioOutputRouting.h"
#include "Platform/UserDefaults.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace larkspire {

class NowPlayingViewModel final : public QObject, public NowPlayingMonitoring {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one now-playing view model is handed to the player views")
    // The presented snapshot; an empty one while hasActiveSession is false.
    Q_PROPERTY(larkspire::NowPlayingSnapshot snapshot READ presentedSnapshot NOTIFY snapshotChanged)
    Q_PROPERTY(bool hasActiveSession READ hasActiveSession NOTIFY snapshotChanged)
    Q_PROPERTY(bool canToggleFavorite READ canToggleFavorite NOTIFY snapshotChanged)
    Q_PROPERTY(bool canOpenPlaybackSource READ canOpenPlaybackSource NOTIFY snapshotChanged)
    Q_PROPERTY(bool isCurrentTrackFavorite READ isCurrentTrackFavoriteValue NOTIFY isCurrentTrackFavoriteChanged)
    // The decoded artwork, a QImage; undefined without artwork.
    Q_PROPERTY(QVariant artworkImage READ artworkImageValue NOTIFY artworkImageChanged)
    Q_PROPERTY(larkspire::NowPlayingArtworkPalette artworkPalette READ artworkPaletteValue NOTIFY artworkPaletteChanged)
    // Grows by 180 with every artwork flip; the artwork view turns with it.
    Q_PROPERTY(double artworkFlipAngle READ artworkFlipAngleValue NOTIFY artworkFlipAngleChanged)
    // AudioOutputRoute values (id, name, transportType, isCurrent).
    Q_PROPERTY(QVariantList audioOutputRoutes READ audioOutputRouteList NOTIFY audioOutputRoutesChanged)
    // The current AudioOutputRoute; undefined when none is current.
    Q_PROPERTY(QVariant currentAudioOutputRoute READ currentAudioOutputRouteValue NOTIFY currentAudioOutputRouteChanged)
    Q_PROPERTY(larkspire::NowPlayingLyricsState lyricsState READ lyricsStateValue NOTIFY lyricsStateChanged)
public:
    static constexpr double transientSessionGracePeriod = 0.55;
    static constexpr double artworkFlipAnimationDuration = 0.45;
    static constexpr double artworkFlipCooldown = 0.6;
    static constexpr double seekGracePeriod = 1.5;
    static constexpr double playbackToggleGracePeriod = 1.2;
    static constexpr double lyricsRetryDelay = 10;
    static inline const QString favoritesKey = QStringLiteral("settings.nowPlaying.favoriteTrackKeys");

    struct Dependencies {
        NowPlayingSnapshotSource& service;
        // The service itself when it polls its players in detail; else null.
        NowPlayingDetailPollingConfigurable* detailPolling = nullptr;
        AudioOutputRouting& audioOutputRouting;
        LyricsProviding& lyricsProvider;
        UserDefaults& favoritesStore;
        Scheduler& scheduler;
        NowPlayingSourceFilter sourceFilter = NowPlayingSourceFilter::any;
        double favoriteGracePeriod = 8.5;
        // Brings the playing application to the front.
        PlaybackSourceOpening& playbackSourceOpener;
    };

    explicit NowPlayingViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~NowPlayingViewModel() override;

    // Each publishes on every assignment, equal or not.
    Published<std::optional<NowPlayingSnapshot>> snapshot;
    Published<std::optional<NowPlayingEvent>> event;
    Published<NowPlayingLyricsState> lyricsState;
    Published<QList<AudioOutputRoute>> audioOutputRoutes;
    Published<std::optional<AudioOutputRoute>> currentAudioOutputRoute;
    Published<bool> isCurrentTrackFavorite;
    Published<NowPlayingArtworkPalette> artworkPalette;
    Published<double> artworkFlipAngle;

    void startMonitoring() override;
    void stopMonitoring() override;
    void updateSourceFilter(NowPlayingSourceFilter filter) override;

    bool hasActiveSession() const { return snapshot.value().has_value(); }
    NowPlayingSnapshot presentedSnapshot() const { return snapshot.value().value_or(NowPlayingSnapshot {}); }
    bool isPlaying() const { return hasActiveSession() && snapshot.value()->isPlaying(); }
    bool canToggleFavorite() const;
    bool canOpenPlaybackSource() const;
    const QImage& artworkImage() const { return artworkImage_; }
    QVariant artworkImageValue() const { return artworkImage_.isNull() ? QVariant() : QVariant(artworkImage_); }
    bool isCurrentTrackFavoriteValue() const { return isCurrentTrackFavorite.value(); }
    NowPlayingArtworkPalette artworkPaletteValue() const { return artworkPalette.value(); }
    double artworkFlipAngleValue() const { return artworkFlipAngle.value(); }
    QVariantList audioOutputRouteList() const;
    QVariant currentAudioOutputRouteValue() const;
    NowPlayingLyricsState lyricsStateValue() const { return lyricsState.value(); }
    // The presented snapshot's position now; 0 without one.
    Q_INVOKABLE double elapsedTime() const;
    // The lyric line sung at `position` of the loaded synced lyrics; -1 when none.
    Q_INVOKABLE int activeLyricLineIndex(double position) const;

    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void openPlaybackSource();
    Q_INVOKABLE void nextTrack() { send(NowPlayingCommand::of(NowPlayingCommand::Kind::nextTrack)); }
    Q_INVOKABLE void previousTrack() { send(NowPlayingCommand::of(NowPlayingCommand::Kind::previousTrack)); }
    void send(const NowPlayingCommand& command);
    Q_INVOKABLE void refreshAudioOutputRoutes();
    void selectAudioOutputRoute(const AudioOutputRoute& route);
    // A route of audioOutputRoutes; anything else is ignored.
    Q_INVOKABLE void selectAudioOutputRoute(const QVariant& route);

    Q_INVOKABLE void setLyricsPresentationActive(bool active);
    Q_INVOKABLE void setDetailedPresentationActive(bool active, const QString& source);
    Q_INVOKABLE void clearPresentationActivityState();

Q_SIGNALS:
    void snapshotChanged();
    void isCurrentTrackFavoriteChanged();
    void artworkImageChanged();
    void artworkPaletteChanged();
    void artworkFlipAngleChanged();
    void audioOutputRoutesChanged();
    void currentAudioOutputRouteChanged();
    void lyricsStateChanged();

private:
    void handleServiceSnapshot(const std::optional<NowPlayingSnapshot>& report);
    NowPlayingSnapshot reconciled(NowPlayingSnapshot report);
    void applyIfAllowed(const NowPlayingSnapshot& report);
    void scheduleSessionEnd();
    void present(const NowPlayingSnapshot& next, bool emitEvent);
    void scheduleFlippedPresentation(const NowPlayingSnapshot& next, bool emitEvent);
    void triggerArtworkFlip();
    void applyPresentedSnapshot(const std::optional<NowPlayingSnapshot>& next, bool emitEvent);
    void applyArtworkPresentation(const QByteArray& data);
    void presentArtwork(const NowPlayingArtwork& artwork);
    void clearArtwork();
    void clearCommandOverrides();
    QStringList localFavorites() const;
    void loadLyricsIfNeeded(const std::optional<NowPlayingSnapshot>& for_);
    void scheduleLyricsRetry(const QString& trackKey);
    void cancelLyricsLookup();
    void applyDetailPolling();

    Dependencies dependencies_;
    NowPlayingSourceFilter sourceFilter_;
    bool hasStartedMonitoring_ = false;
    quint64 lifecycleGeneration_ = 0;
    bool ignoresServiceSnapshots_ = false;
    std::optional<NowPlayingSnapshot> latestServiceSnapshot_;
    std::optional<NowPlayingSnapshot> lastValidFilteredSnapshot_;
    bool artworkFlipCooldownActive_ = false;
    std::optional<double> artworkFlipStartedAt_;
    DelayedTask artworkPresentation_;
    DelayedTask artworkFlipCooldownEnd_;
    std::optional<NowPlayingSnapshot> pendingFlipSnapshot_;
    bool pendingFlipEmitsEvent_ = true;
    DelayedTask pendingSessionEnd_;
    QImage artworkImage_;
    NowPlayingArtworkProcessor artworkProcessor_ {
        [this](const NowPlayingArtwork& artwork) { presentArtwork(artwork); }};
    // The bytes the shown or coming artwork is made from: the same bytes are
    // never decoded twice in a row, also while their decoding runs.
    std::optional<QByteArray> artworkSource_;

    std::optional<double> recentSeekTargetTime_;
    std::optional<double> recentSeekDate_;
    std::optional<bool> recentPlaybackToggleTargetIsPlaying_;
    std::optional<double> recentPlaybackToggleDate_;
    std::optional<bool> recentFavoriteTarget_;
    std::optional<double> recentFavoriteDate_;
    std::optional<QString> recentFavoriteTrackKey_;

    bool isLyricsPresentationActive_ = false;
    // Bumped by every lookup and cancellation; an answer of another lookup is dropped.
    quint64 lyricsLookup_ = 0;
    DelayedTask lyricsRetry_;
    QSet<QString> lyricsRetriedTrackKeys_;
    QSet<QString> activeDetailedPresentationSources_;
};

} // namespace larkspire
