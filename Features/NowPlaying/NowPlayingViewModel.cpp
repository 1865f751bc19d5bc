/*
 * Merges the service's reports and the user's commands into one presented snapshot and derives
 * favourite, artwork, lyrics and events from it. A report runs through handleServiceSnapshot,
 * reconciled, applyIfAllowed and present, and reaches applyPresentedSnapshot at once or half-way
 * through an artwork flip. Play/pause, seek and favourite commands to the service first store an
 * override for reconciled, then present the expected result, then send. Delayed session-end and
 * flip callbacks compare lifecycleGeneration_, and lyrics answers compare lyricsLookup_, so that
 * work from an earlier run or lookup has no effect.
 */
#include "NowPlayingViewModel.h"

#include "LyricsLookupKey.h"
#include "NowPlayingSourceFilterRule.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// Two missing keys compare equal, so going from one track without a key to another does not count
// as a track change.
bool differ(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a != b;
}

// This key is also the track's identity for flips and command overrides, not just for favourites.
// It is empty without a snapshot or when the snapshot yields no key.
std::optional<QString> favoriteKey(const std::optional<NowPlayingSnapshot>& snapshot)
{
    return snapshot ? snapshot->favoriteTrackKey() : std::nullopt;
}

std::optional<QString> lyricsKey(const std::optional<NowPlayingSnapshot>& snapshot)
{
    return snapshot ? LyricsLookupKey::of(*snapshot) : std::nullopt;
}

} // namespace

// sourceFilter_ is read from the member dependencies_, not from the moved-from parameter. That
// depends on dependencies_ being declared before sourceFilter_.
NowPlayingViewModel::NowPlayingViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      snapshot(std::nullopt, [this] { Q_EMIT snapshotChanged(); }),
      lyricsState({}, [this] { Q_EMIT lyricsStateChanged(); }),
      audioOutputRoutes({}, [this] { Q_EMIT audioOutputRoutesChanged(); }),
      currentAudioOutputRoute(std::nullopt, [this] { Q_EMIT currentAudioOutputRouteChanged(); }),
      isCurrentTrackFavorite(false, [this] { Q_EMIT isCurrentTrackFavoriteChanged(); }),
      artworkPalette(NowPlayingArtworkPalette::fallback(), [this] { Q_EMIT artworkPaletteChanged(); }),
      artworkFlipAngle(0, [this] { Q_EMIT artworkFlipAngleChanged(); }),
      dependencies_(std::move(dependencies)),
      sourceFilter_(dependencies_.sourceFilter)
{
    dependencies_.service.setOnSnapshotChange([weak = QPointer(this)](const std::optional<NowPlayingSnapshot>& report) {
        if (weak) {
            weak->handleServiceSnapshot(report);
        }
    });
    refreshAudioOutputRoutes();
}

NowPlayingViewModel::~NowPlayingViewModel()
{
    // The service is held by reference and called here, so it has to outlive this object.
    dependencies_.service.setOnSnapshotChange({});
}

bool NowPlayingViewModel::canToggleFavorite() const
{
    // The session test comes first because the presented snapshot is an optional that must not be
    // dereferenced while empty.
    return hasActiveSession() && (snapshot.value()->supportsFavorite || snapshot.value()->favoriteTrackKey());
}

bool NowPlayingViewModel::canOpenPlaybackSource() const
{
    if (!hasActiveSession() || !snapshot.value()->playbackSource) {
        return false;
    }
    const NowPlayingPlaybackSource& source = *snapshot.value()->playbackSource;
    // A bundle identifier or a positive process id is enough to find the application; a missing
    // process id counts as 0 and does not qualify.
    return source.preferredBundleIdentifier() || source.processIdentifier.value_or(0) > 0;
}

double NowPlayingViewModel::elapsedTime() const
{
    // Uses the same clock that stamps seeks and toggles. Nothing is emitted as the position
    // advances, so a caller has to ask again for a newer value.
    return hasActiveSession() ? snapshot.value()->elapsedTimeAt(dependencies_.scheduler.now()) : 0.0;
}

int NowPlayingViewModel::activeLyricLineIndex(double position) const
{
    const NowPlayingLyricsState& state = lyricsState.value();
    if (state.kind != NowPlayingLyricsState::Kind::loaded || !state.lyrics) {
        return -1;
    }
    const std::optional<qsizetype> index = state.lyrics->activeLineIndex(position);
    return index ? int(*index) : -1;
}

QVariantList NowPlayingViewModel::audioOutputRouteList() const
{
    QVariantList routes;
    for (const AudioOutputRoute& route : audioOutputRoutes.value()) {
        routes.append(QVariant::fromValue(route));
    }
    return routes;
}

QVariant NowPlayingViewModel::currentAudioOutputRouteValue() const
{
    const std::optional<AudioOutputRoute>& route = currentAudioOutputRoute.value();
    return route ? QVariant::fromValue(*route) : QVariant();
}

void NowPlayingViewModel::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    // Callbacks scheduled in an earlier run carry the old number and are dropped, even if
    // monitoring is running again when they fire.
    ++lifecycleGeneration_;
    hasStartedMonitoring_ = true;
    // Cleared before the service starts, so that a report delivered during startMonitoring is
    // accepted.
    ignoresServiceSnapshots_ = false;
    dependencies_.service.startMonitoring();
    applyDetailPolling();
}

void NowPlayingViewModel::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    ++lifecycleGeneration_;
    hasStartedMonitoring_ = false;
    // Set before the service stops, so that a report delivered during stopMonitoring cannot bring
    // the session back.
    ignoresServiceSnapshots_ = true;
    dependencies_.service.stopMonitoring();
    // Views have to register again after a restart, for detail polling as well as for lyrics.
    activeDetailedPresentationSources_.clear();
    isLyricsPresentationActive_ = false;
    applyDetailPolling();
    pendingSessionEnd_.cancel();
    artworkPresentation_.cancel();
    pendingFlipSnapshot_.reset();
    artworkFlipCooldownActive_ = false;
    artworkFlipStartedAt_.reset();
    cancelLyricsLookup();
    latestServiceSnapshot_.reset();
    lastValidFilteredSnapshot_.reset();
    recentPlaybackToggleTargetIsPlaying_.reset();
    recentPlaybackToggleDate_.reset();
    recentFavoriteTarget_.reset();
    recentFavoriteDate_.reset();
    recentFavoriteTrackKey_.reset();
    // Ends a presented session at once, without the grace period, and publishes the stopped event
    // if there was one.
    applyPresentedSnapshot(std::nullopt, true);
}

void NowPlayingViewModel::updateSourceFilter(NowPlayingSourceFilter filter)
{
    if (filter == sourceFilter_) {
        return;
    }
    sourceFilter_ = filter;
    // The remembered track was accepted by the previous filter and must not be the fallback under
    // the new one.
    lastValidFilteredSnapshot_.reset();
    pendingSessionEnd_.cancel();
    // With no current report there is nothing to test against the new filter, so a session still
    // held in its grace period ends now.
    if (!latestServiceSnapshot_) {
        artworkPresentation_.cancel();
        pendingFlipSnapshot_.reset();
        applyPresentedSnapshot(std::nullopt, true);
        return;
    }
    // The stored report is judged again right away; the change does not wait for the player's next
    // report.
    applyIfAllowed(*latestServiceSnapshot_);
}

void NowPlayingViewModel::handleServiceSnapshot(const std::optional<NowPlayingSnapshot>& report)
{
    if (ignoresServiceSnapshots_) {
        return;
    }
    // The corrected report is stored, not the raw one, so a later filter change presents the state
    // the user's command led to.
    latestServiceSnapshot_ = report ? std::optional(reconciled(*report)) : std::nullopt;
    if (!latestServiceSnapshot_) {
        scheduleSessionEnd();
        return;
    }
    applyIfAllowed(*latestServiceSnapshot_);
}

NowPlayingSnapshot NowPlayingViewModel::reconciled(NowPlayingSnapshot report)
{
    // What a command expects is of the player and track it went to: a report
    // of another is shown as it is. Corrected, it would keep the wrong state
    // until that player next changes, as players report only changes.
    if (hasActiveSession()
        && (report.playbackSource != snapshot.value()->playbackSource
            || differ(report.favoriteTrackKey(), favoriteKey(snapshot.value())))) {
        clearCommandOverrides();
    }
    const double now = dependencies_.scheduler.now();
    if (recentSeekTargetTime_ && recentSeekDate_) {
        const double age = now - *recentSeekDate_;
        // While playing, the expected position moves on with the clock: one second after a seek to
        // 60 it is 61, and when paused it stays 60.
        const double expected = report.isPlaying() ? *recentSeekTargetTime_ + age : *recentSeekTargetTime_;
        // seekGracePeriod is both the time limit and the tolerance in seconds. With 61 expected, a
        // report of 60.2 is accepted and ends the override, while a report of 30 is replaced by
        // 61.
        if (age >= seekGracePeriod || std::fabs(report.elapsedTimeAt(now) - expected) <= seekGracePeriod) {
            recentSeekTargetTime_.reset();
            recentSeekDate_.reset();
        } else {
            report = report.settingElapsedTime(expected, now);
        }
    }
    if (recentPlaybackToggleTargetIsPlaying_ && recentPlaybackToggleDate_) {
        const double age = now - *recentPlaybackToggleDate_;
        // A report that agrees with the target does not end this override, so a late contrary
        // report is still corrected until 1.2 s have passed.
        if (age >= playbackToggleGracePeriod) {
            recentPlaybackToggleTargetIsPlaying_.reset();
            recentPlaybackToggleDate_.reset();
        } else if (report.isPlaying() != *recentPlaybackToggleTargetIsPlaying_) {
            // Expecting play, a reported rate of 0 becomes 1.0 and a rate above 1.0 is kept;
            // expecting pause, the rate becomes 0.
            report = report.settingPlaybackRate(
                *recentPlaybackToggleTargetIsPlaying_ ? std::max(report.playbackRate, 1.0) : 0.0, now);
        }
    }
    if (recentFavoriteTarget_ && recentFavoriteDate_) {
        const double age = now - *recentFavoriteDate_;
        const auto clear = [this] {
            recentFavoriteTarget_.reset();
            recentFavoriteDate_.reset();
            recentFavoriteTrackKey_.reset();
        };
        // Unlike the play/pause override, this one ends as soon as a report agrees. A report
        // without a favourite state does not equal the target and is corrected.
        if (!recentFavoriteTrackKey_ || age >= dependencies_.favoriteGracePeriod
            || report.favoriteTrackKey() != recentFavoriteTrackKey_ || report.isFavorite == recentFavoriteTarget_) {
            clear();
        } else {
            report = report.settingFavorite(*recentFavoriteTarget_);
        }
    }
    return report;
}

void NowPlayingViewModel::applyIfAllowed(const NowPlayingSnapshot& report)
{
    // A report within the grace period keeps the session alive, so a short gap produces no stopped
    // and started events.
    pendingSessionEnd_.cancel();
    if (sourceFilterAllows(sourceFilter_, report.playbackSource)) {
        lastValidFilteredSnapshot_ = report;
        present(report, true);
        return;
    }
    // With a Spotify filter, a report from another player lands here and the last Spotify track
    // stays presented, provided it has something to show.
    if (lastValidFilteredSnapshot_ && sourceFilterAllows(sourceFilter_, lastValidFilteredSnapshot_->playbackSource)
        && lastValidFilteredSnapshot_->hasVisibleMetadata()) {
        present(*lastValidFilteredSnapshot_, true);
        return;
    }
    // A track waiting for the middle of a flip is dropped first, or it would appear after the
    // session has ended.
    artworkPresentation_.cancel();
    pendingFlipSnapshot_.reset();
    applyPresentedSnapshot(std::nullopt, true);
}

void NowPlayingViewModel::scheduleSessionEnd()
{
    // The first empty report starts the 0.55 s; further empty ones return here and do not extend
    // it.
    if (!hasActiveSession() || pendingSessionEnd_.isPending()) {
        return;
    }
    pendingSessionEnd_ = dependencies_.scheduler.schedule(
        transientSessionGracePeriod, [weak = QPointer(this), generation = lifecycleGeneration_] {
            NowPlayingViewModel* model = weak.data();
            // The weak pointer covers a destroyed model, and the generation covers a stop or
            // restart since the task was scheduled.
            if (!model || generation != model->lifecycleGeneration_ || !model->hasStartedMonitoring_) {
                return;
            }
            model->lastValidFilteredSnapshot_.reset();
            model->artworkPresentation_.cancel();
            model->pendingFlipSnapshot_.reset();
            model->applyPresentedSnapshot(std::nullopt, true);
        });
}

void NowPlayingViewModel::present(const NowPlayingSnapshot& next, bool emitEvent)
{
    const std::optional<QString> shown = favoriteKey(snapshot.value());
    const std::optional<QString> incoming = next.favoriteTrackKey();
    // A flip needs two known and different tracks. The first track of a session, an update of the
    // shown track and a track without a key are applied directly.
    if (hasActiveSession() && shown && incoming && *shown != *incoming) {
        scheduleFlippedPresentation(next, emitEvent);
    } else {
        applyPresentedSnapshot(next, emitEvent);
    }
}

void NowPlayingViewModel::scheduleFlippedPresentation(const NowPlayingSnapshot& next, bool emitEvent)
{
    // The newest snapshot replaces the waiting one, while a timer already running keeps its time.
    // Skipping from A to B to C before the half-way point therefore shows C and not B.
    pendingFlipSnapshot_ = next;
    pendingFlipEmitsEvent_ = emitEvent;
    if (artworkPresentation_.isPending()) {
        return;
    }
    triggerArtworkFlip();
    const double elapsed = artworkFlipStartedAt_ ? dependencies_.scheduler.now() - *artworkFlipStartedAt_ : 0.0;
    // Half the turn is 0.225 s. If the flip began 0.1 s ago, 0.125 s remain; if it began 0.3 s
    // ago, the difference is negative and the delay becomes 0.
    const double delay = std::max(0.0, artworkFlipAnimationDuration / 2 - elapsed);
    artworkPresentation_
        = dependencies_.scheduler.schedule(delay, [weak = QPointer(this), generation = lifecycleGeneration_] {
              NowPlayingViewModel* model = weak.data();
              if (!model || generation != model->lifecycleGeneration_ || !model->hasStartedMonitoring_
                  || !model->pendingFlipSnapshot_) {
                  return;
              }
              // Copied before the reset, because applyPresentedSnapshot also clears
              // pendingFlipSnapshot_ on a track change and a reference into it would not survive.
              const NowPlayingSnapshot pending = *model->pendingFlipSnapshot_;
              model->pendingFlipSnapshot_.reset();
              model->applyPresentedSnapshot(pending, model->pendingFlipEmitsEvent_);
          });
}

void NowPlayingViewModel::triggerArtworkFlip()
{
    // The cooldown of 0.6 s outlasts the 0.45 s animation, so a new turn does not start in the
    // middle of the last. Tracks changing meanwhile are swapped without another turn.
    if (artworkFlipCooldownActive_) {
        return;
    }
    artworkFlipCooldownActive_ = true;
    artworkFlipStartedAt_ = dependencies_.scheduler.now();
    // The view animates the turn over artworkFlipAnimationDuration.
    artworkFlipAngle.set(artworkFlipAngle.value() + 180);
    artworkFlipCooldownEnd_ = dependencies_.scheduler.schedule(
        artworkFlipCooldown, [weak = QPointer(this), generation = lifecycleGeneration_] {
            NowPlayingViewModel* model = weak.data();
            if (model && generation == model->lifecycleGeneration_) {
                model->artworkFlipStartedAt_.reset();
                model->artworkFlipCooldownActive_ = false;
            }
        });
}

void NowPlayingViewModel::clearCommandOverrides()
{
    recentSeekTargetTime_.reset();
    recentSeekDate_.reset();
    recentPlaybackToggleTargetIsPlaying_.reset();
    recentPlaybackToggleDate_.reset();
    recentFavoriteTarget_.reset();
    recentFavoriteDate_.reset();
    recentFavoriteTrackKey_.reset();
}

// This is the one place that sets snapshot. Overrides and lyrics of the old track go first, then
// the snapshot is published, and favourite, artwork, event and lyrics loading follow from it.
void NowPlayingViewModel::applyPresentedSnapshot(const std::optional<NowPlayingSnapshot>& next, bool emitEvent)
{
    const std::optional<NowPlayingSnapshot> old = snapshot.value();
    const bool trackChanged = differ(favoriteKey(old), favoriteKey(next));
    if (trackChanged) {
        artworkPresentation_.cancel();
        pendingFlipSnapshot_.reset();
        clearCommandOverrides();
    }
    // Lyrics have their own key, which is compared apart from the track key. Resetting before
    // snapshot.set keeps a snapshotChanged handler from reading the new track with the old lyrics.
    if (differ(lyricsKey(old), lyricsKey(next))) {
        cancelLyricsLookup();
        lyricsState.set({});
    }
    snapshot.set(next);
    if (!next) {
        isCurrentTrackFavorite.set(false);
    } else if (next->isFavorite) {
        isCurrentTrackFavorite.set(*next->isFavorite);
    } else {
        // The player reported no favourite state, so the local list decides; a track without a key
        // counts as not favourite.
        const std::optional<QString> key = next->favoriteTrackKey();
        isCurrentTrackFavorite.set(key && localFavorites().contains(*key));
    }
    if (next && next->hasArtwork()) {
        // Nothing is done when the bytes are unchanged and their image is already there. While the
        // image is still null, applyArtworkPresentation decides whether decoding is needed.
        if (!(old && NowPlayingSnapshot::isSameArtwork(old->artworkData, next->artworkData)
                && !artworkImage_.isNull())) {
            applyArtworkPresentation(*next->artworkData);
        }
    } else if (!(next && !trackChanged)) {
        // Reached when the session ends or a different track has no artwork. A report of the same
        // track without artwork keeps the image that is shown.
        artworkPresentation_.cancel();
        pendingFlipSnapshot_.reset();
        clearArtwork();
    }
    // The event follows the snapshot, so a receiver reads the new state. A track change that
    // leaves play/pause as it was sets no event.
    if (emitEvent) {
        if (!old && next) {
            event.set(NowPlayingEvent::started());
        } else if (old && !next) {
            event.set(NowPlayingEvent::stopped());
        } else if (old && next && old->isPlaying() != next->isPlaying()) {
            event.set(NowPlayingEvent::playbackStateChanged(next->isPlaying()));
        }
    }
    if (isLyricsPresentationActive_) {
        loadLyricsIfNeeded(next);
    }
}

void NowPlayingViewModel::applyArtworkPresentation(const QByteArray& data)
{
    if (NowPlayingSnapshot::isSameArtwork(artworkSource_, data)) {
        return;
    }
    artworkPresentation_.cancel();
    pendingFlipSnapshot_.reset();
    artworkSource_ = data;
    // The previous image and palette stay until presentArtwork receives the result, so there is no
    // blank phase while decoding.
    artworkProcessor_.process(data);
}

void NowPlayingViewModel::presentArtwork(const NowPlayingArtwork& artwork)
{
    artworkImage_ = artwork.image;
    // This signal goes out before the palette is set, so a handler that reads artworkPalette here
    // still gets the old one.
    Q_EMIT artworkImageChanged();
    artworkPalette.set(artwork.palette);
}

void NowPlayingViewModel::clearArtwork()
{
    // Forgetting the bytes lets the same artwork be decoded again later; otherwise
    // applyArtworkPresentation would return early with no image present.
    artworkSource_.reset();
    artworkProcessor_.cancel();
    artworkImage_ = QImage();
    Q_EMIT artworkImageChanged();
    artworkPalette.set(NowPlayingArtworkPalette::fallback());
}

QStringList NowPlayingViewModel::localFavorites() const
{
    const QVariant stored = dependencies_.favoritesStore.value(favoritesKey);
    // The type is tested first because QVariant would turn a single stored string into a list of
    // one key.
    return stored.userType() == QMetaType::QStringList || stored.userType() == QMetaType::QVariantList
        ? stored.toStringList()
        : QStringList {};
}

void NowPlayingViewModel::togglePlayPause()
{
    using Kind = NowPlayingCommand::Kind;
    if (!hasActiveSession()) {
        // Without a session the current state is unknown, so the service gets a toggle; otherwise
        // it gets an explicit play or pause that matches what is presented.
        send(NowPlayingCommand::of(Kind::togglePlayPause));
        return;
    }
    const double now = dependencies_.scheduler.now();
    const bool wasPlaying = snapshot.value()->isPlaying();
    // Stored before send, so that a report arriving during that call is already corrected.
    recentPlaybackToggleTargetIsPlaying_ = !wasPlaying;
    recentPlaybackToggleDate_ = now;
    present(snapshot.value()->togglingPlaybackState(now), true);
    send(NowPlayingCommand::of(wasPlaying ? Kind::pause : Kind::play));
}

void NowPlayingViewModel::seek(double seconds)
{
    // A position that is not a number, or a track without length, cannot be sought.
    if (!hasActiveSession() || !(snapshot.value()->duration > 0) || !std::isfinite(seconds)) {
        return;
    }
    const double now = dependencies_.scheduler.now();
    // For a track of 200 s, a request for 250 becomes 200 and one for -5 becomes 0. The override
    // and the command use the same clamped target.
    const double target = std::clamp(seconds, 0.0, snapshot.value()->duration);
    recentSeekTargetTime_ = target;
    recentSeekDate_ = now;
    present(snapshot.value()->settingElapsedTime(target, now), true);
    send(NowPlayingCommand::seek(target));
}

void NowPlayingViewModel::toggleFavorite()
{
    if (!hasActiveSession()) {
        return;
    }
    const NowPlayingSnapshot current = *snapshot.value();
    const std::optional<QString> key = current.favoriteTrackKey();
    if (current.supportsFavorite) {
        // When the player reported no state, the shown flag is inverted instead, so the toggle
        // matches what the user sees.
        const bool target = !current.isFavorite.value_or(isCurrentTrackFavorite.value());
        isCurrentTrackFavorite.set(target);
        // Without a key a later report could not be matched to this track, so no override is kept.
        recentFavoriteTarget_ = key ? std::optional(target) : std::nullopt;
        recentFavoriteDate_ = key ? std::optional(dependencies_.scheduler.now()) : std::nullopt;
        recentFavoriteTrackKey_ = key;
        present(current.settingFavorite(target), false);
        send(NowPlayingCommand::setFavorite(target));
        return;
    }
    if (!key) {
        return;
    }
    // For a player without favourites the toggle stays local: the store and the flag change, and
    // no command is sent.
    QStringList favorites = localFavorites();
    if (favorites.contains(*key)) {
        favorites.removeAll(*key);
    } else {
        favorites.append(*key);
    }
    favorites.removeDuplicates();
    favorites.sort();
    dependencies_.favoritesStore.setValue(favoritesKey, favorites);
    isCurrentTrackFavorite.set(favorites.contains(*key));
}

void NowPlayingViewModel::openPlaybackSource()
{
    if (hasActiveSession() && snapshot.value()->playbackSource) {
        dependencies_.playbackSourceOpener.open(*snapshot.value()->playbackSource);
    }
}

void NowPlayingViewModel::send(const NowPlayingCommand& command)
{
    dependencies_.service.send(command);
}

void NowPlayingViewModel::refreshAudioOutputRoutes()
{
    const QList<AudioOutputRoute> routes = dependencies_.audioOutputRouting.availableRoutes();
    audioOutputRoutes.set(routes);
    const auto current
        = std::find_if(routes.begin(), routes.end(), [](const AudioOutputRoute& r) { return r.isCurrent; });
    currentAudioOutputRoute.set(current == routes.end() ? std::nullopt : std::optional(*current));
}

void NowPlayingViewModel::selectAudioOutputRoute(const AudioOutputRoute& route)
{
    dependencies_.audioOutputRouting.setCurrentRoute(route.id);
    // The routes are read again, so the published current route is what the routing reports and
    // not merely what was requested.
    refreshAudioOutputRoutes();
}

void NowPlayingViewModel::selectAudioOutputRoute(const QVariant& route)
{
    if (route.canConvert<AudioOutputRoute>()) {
        selectAudioOutputRoute(route.value<AudioOutputRoute>());
    }
}

void NowPlayingViewModel::setLyricsPresentationActive(bool active)
{
    if (active == isLyricsPresentationActive_) {
        // A repeated activation starts a lookup if the presented track has none yet; a state
        // already held for its key is left alone.
        if (active) {
            loadLyricsIfNeeded(snapshot.value());
        }
        return;
    }
    isLyricsPresentationActive_ = active;
    if (!active) {
        // A lookup cut short is forgotten, so showing lyrics again starts it anew.
        if (lyricsState.value().kind == NowPlayingLyricsState::Kind::loading) {
            lyricsState.set({});
        }
        cancelLyricsLookup();
        return;
    }
    // A failed state counts as an answer in loadLyricsIfNeeded and would block the new attempt.
    // Loaded and not-found results are kept.
    if (lyricsState.value().kind == NowPlayingLyricsState::Kind::failed) {
        lyricsState.set({});
    }
    loadLyricsIfNeeded(snapshot.value());
}

void NowPlayingViewModel::loadLyricsIfNeeded(const std::optional<NowPlayingSnapshot>& for_)
{
    const std::optional<QString> key = lyricsKey(for_);
    if (!key) {
        cancelLyricsLookup();
        lyricsState.set({});
        return;
    }
    const NowPlayingLyricsState& state = lyricsState.value();
    // Loading, loaded, not found and failed all count as handled for this key, so frequent reports
    // of one track cause one lookup.
    if (state.kind != NowPlayingLyricsState::Kind::idle && state.trackKey == *key) {
        return;
    }
    cancelLyricsLookup();
    lyricsState.set({NowPlayingLyricsState::Kind::loading, *key, std::nullopt});
    // Read after cancelLyricsLookup has raised the number; an earlier value would make this
    // lookup's own answer look outdated.
    const quint64 lookup = lyricsLookup_;
    dependencies_.lyricsProvider.lyrics(
        *for_, [weak = QPointer(this), lookup, key = *key](const LyricsProviding::Answer& answer) {
            NowPlayingViewModel* model = weak.data();
            if (!model || lookup != model->lyricsLookup_) {
                return;
            }
            if (answer.failed) {
                model->lyricsState.set({NowPlayingLyricsState::Kind::failed, key, std::nullopt});
                // The failed state is set first because the retry goes ahead only if it still
                // finds exactly that state.
                model->scheduleLyricsRetry(key);
            } else if (answer.lyrics) {
                model->lyricsState.set({NowPlayingLyricsState::Kind::loaded, answer.lyrics->trackKey, answer.lyrics});
            } else {
                model->lyricsState.set({NowPlayingLyricsState::Kind::notFound, key, std::nullopt});
            }
        });
}

void NowPlayingViewModel::scheduleLyricsRetry(const QString& trackKey)
{
    // The set is not emptied on a stop or a track change, so a track gets one automatic retry in
    // the lifetime of this object.
    if (lyricsRetriedTrackKeys_.contains(trackKey)) {
        return;
    }
    lyricsRetriedTrackKeys_.insert(trackKey);
    lyricsRetry_ = dependencies_.scheduler.schedule(lyricsRetryDelay, [weak = QPointer(this), trackKey] {
        NowPlayingViewModel* model = weak.data();
        // After the delay the retry is worthwhile only if lyrics are still shown, the track is the
        // same and its state is still failed.
        if (!model || !model->isLyricsPresentationActive_ || lyricsKey(model->snapshot.value()) != trackKey
            || model->lyricsState.value()
                != NowPlayingLyricsState {NowPlayingLyricsState::Kind::failed, trackKey, std::nullopt}) {
            return;
        }
        model->lyricsState.set({});
        model->loadLyricsIfNeeded(model->snapshot.value());
    });
}

void NowPlayingViewModel::cancelLyricsLookup()
{
    // The provider is not told; its answer is dropped on arrival. If lookup 4 is running, this
    // makes the number 5 and the answer carrying 4 no longer matches. lyricsState is left to the
    // caller.
    ++lyricsLookup_;
    lyricsRetry_.cancel();
}

void NowPlayingViewModel::setDetailedPresentationActive(bool active, const QString& source)
{
    if (active) {
        // A set of names, not a counter: a source that activates twice is removed by one
        // deactivation, and polling lasts until the last source has gone.
        activeDetailedPresentationSources_.insert(source);
    } else {
        activeDetailedPresentationSources_.remove(source);
    }
    applyDetailPolling();
}

void NowPlayingViewModel::clearPresentationActivityState()
{
    activeDetailedPresentationSources_.clear();
    if (isLyricsPresentationActive_) {
        isLyricsPresentationActive_ = false;
        cancelLyricsLookup();
    }
    applyDetailPolling();
}

void NowPlayingViewModel::applyDetailPolling()
{
    if (dependencies_.detailPolling) {
        // Depends on two conditions, so this has to run after a change to either the monitoring
        // flag or the set of sources.
        dependencies_.detailPolling->setDetailPollingEnabled(
            hasStartedMonitoring_ && !activeDetailedPresentationSources_.isEmpty());
    }
}

} // namespace larkspire
