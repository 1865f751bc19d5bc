/*
 * Turns the output of a child process into now-playing snapshots and sends commands back to the
 * player. Bytes pass through the line decoder to applyMessage and on to publish, which drops
 * repeats, stores the snapshot in lastSnapshot_ and queues its delivery to the handler. Answers
 * from the bridge come back through the same publish, while an expected state after a command is
 * stored and delivered directly. Late callbacks are told apart by two kinds of number: the
 * generation stands for one run of monitoring, a task number for one question to the bridge.
 * Nothing is delivered before startMonitoring or after stopMonitoring.
 */
#include "MediaRemoteNowPlayingService.h"

#include "AdapterPayload.h"
#include "AdapterSnapshotBuilder.h"
#include "MediaRemoteCommandDispatcher.h"
#include "NowPlayingApplicationBridging.h"
#include "NowPlayingLog.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

const QStringList streamArguments {QStringLiteral("stream"), QStringLiteral("--no-diff"),
    QStringLiteral("--debounce=150"), QStringLiteral("--allow-missing-title")};

// The text without control characters (escape sequences included), so the
// adapter cannot write into the terminal or forge log lines.
QString withoutControlCharacters(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // Carriage returns and tabs are control characters too and go; the line feed stays, so a
    // message of several lines keeps them. "a\r\n\tb" becomes "a", a line feed and "b".
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; });
    return text.trimmed();
}

// How far behind the last report's position, run on to now, a report may lie
// and still be the same: the stream's reads of the position wander a little.
constexpr double jumpBackSeconds = 0.5;

// Nothing new: the same as the last in every field, the position included, and
// not behind where the last one's position has run to meanwhile. A player that
// starts a track over reports its start once more, which is news: from the
// second turn of a loop on, that report equals the one of the turn before.
bool isRepeat(const std::optional<NowPlayingSnapshot>& next, const std::optional<NowPlayingSnapshot>& last)
{
    if (next != last) {
        return false;
    }
    // Two empty snapshots are a repeat, and testing next first keeps an empty optional from being
    // read. If the last position has run on from 0 to 180 s and an equal report says 0 again, the
    // gap of 180 exceeds 0.5 and the report is news; a gap of 0.3 is a repeat.
    return !next || last->elapsedTimeAt(next->refreshedAt) - next->elapsedTime <= jumpBackSeconds;
}

} // namespace

// Only stores what it is given; no process runs before startMonitoring. The scheduler, the bridge
// and the announcements are not owned and must outlive this object, whose destructor still stops
// the announcements.
MediaRemoteNowPlayingService::MediaRemoteNowPlayingService(Scheduler& scheduler,
    MediaRemoteAdapterResourcesProvider resources, std::unique_ptr<MediaRemoteCommandDispatcher> commands,
    NowPlayingApplicationBridging* bridge, ApplicationPlaybackNotifications* announcements, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      resources_(std::move(resources)),
      commands_(std::move(commands)),
      bridge_(bridge),
      announcements_(announcements)
{
}

MediaRemoteNowPlayingService::~MediaRemoteNowPlayingService()
{
    // The callbacks connected to the process use this object and its members, so the process is
    // cut off and killed while the members still exist.
    stopMonitoring();
}

double MediaRemoteNowPlayingService::restartDelay(int consecutiveRestarts)
{
    // Counts 1 to 6 give 1, 2, 4, 8, 16 and 32 s; 7 would give 64 and is cut to 60. A count of 0
    // or less is treated like 1, so the result is at least 1 s.
    return std::min(std::pow(2.0, std::max(0, consecutiveRestarts - 1)), maximumRestartDelay);
}

// A second call while monitoring changes nothing. Detail polling that was switched on beforehand
// stays on and takes effect with the first snapshot published.
void MediaRemoteNowPlayingService::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    // Raised before any callback is made, because the announcements and the process below capture
    // this number and compare it later.
    ++generation_;
    isMonitoring_ = true;
    consecutiveRestarts_ = 0;
    if (announcements_) {
        announcements_->start([weak = QPointer(this), generation = generation_](const QString&) {
            if (weak) {
                weak->handleAnnouncement(generation);
            }
        });
    }
    launch(generation_);
}

// Ends the run and forgets what was learned in it. The handler is not told: lastSnapshot_ is
// emptied without a delivery, and deliveries still queued fail the generation check.
void MediaRemoteNowPlayingService::stopMonitoring()
{
    ++generation_;
    isMonitoring_ = false;
    restart_.cancel();
    endProcess();
    // Detail polling does not survive a stop; the owner has to switch it on again for the next
    // run.
    isDetailPollingEnabled_ = false;
    if (announcements_) {
        announcements_->stop();
    }
    cancelApplicationReadings();
    favoriteRereads_.clear();
    favoriteRefreshKey_.reset();
    applicationPlaybackStates_.clear();
    applicationPlaybackRefreshKeys_.clear();
    lastSnapshot_.reset();
}

bool MediaRemoteNowPlayingService::supportsApplicationPlaybackState(const std::optional<QString>& bundleIdentifier)
{
    return bundleIdentifier
        && (*bundleIdentifier == NowPlayingApplications::appleMusic
            || *bundleIdentifier == NowPlayingApplications::spotify
            || *bundleIdentifier == NowPlayingApplications::youtubeMusic);
}

qint64 MediaRemoteNowPlayingService::adapterProcessId() const
{
    // A process that is still starting counts as not running and gives 0.
    return process_ && process_->state() == QProcess::Running ? process_->processId() : 0;
}

void MediaRemoteNowPlayingService::endProcess()
{
    // What is left of the old output must not be joined to the first line of the next process.
    lineDecoder_.clear();
    if (QProcess* process = process_) {
        // Cleared and disconnected before the kill: waitForFinished can emit finished, and
        // handleTermination would otherwise take the wanted end for one that needs a restart. The
        // wait blocks the caller for at most one second.
        process_ = nullptr;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        process->deleteLater();
    }
}

// Starts one adapter process for the given run. It is called directly by startMonitoring and later
// by the restart timer, whose call may come after a stop and is then ignored.
void MediaRemoteNowPlayingService::launch(quint64 generation)
{
    if (!isMonitoring_ || generation != generation_) {
        return;
    }
    // Asked again at each launch, so a restart uses the resources as they are then.
    const std::optional<MediaRemoteAdapterResources> resources = resources_();
    if (!resources) {
        qCWarning(lcNowPlaying) << "The now-playing adapter" << MediaRemoteAdapterResources::executableName
                                << "is not installed next to the program: nothing plays";
        // No restart is scheduled here, so the service stays in monitoring without a process until
        // it is stopped and started. If no snapshot was stored, the empty one is a repeat and the
        // handler hears nothing.
        publish(std::nullopt, generation);
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(resources->executablePath);
    process->setArguments(resources->invocationArguments(streamArguments));
    process->setProcessEnvironment(MediaRemoteAdapterResources::processEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process, generation] {
        // Read before the check, so the buffer is emptied even when the bytes are then dropped as
        // output of a process that is no longer the current one.
        const QByteArray bytes = process->readAllStandardOutput();
        if (process == process_ && isMonitoring_ && generation == generation_) {
            consumeOutput(bytes);
        }
    });
    connect(process, &QProcess::readyReadStandardError, this, [this, process] { logErrors(process); });
    connect(process, &QProcess::finished, this, [this, process, generation](int exitCode, QProcess::ExitStatus status) {
        handleTermination(process, generation, exitCode, status);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, generation](QProcess::ProcessError error) {
        // A process that fails to start emits no finished signal, so its restart has to be
        // arranged here. Other errors, such as a crash, are left to handleTermination; handling
        // them here too would count them twice.
        if (error != QProcess::FailedToStart || process != process_) {
            return;
        }
        process_ = nullptr;
        process->deleteLater();
        scheduleRestart(generation, 0);
    });
    lineDecoder_.clear();
    // Set before start, because an error may be reported from within start and its handler
    // compares the process with process_.
    process_ = process;
    launchedAt_ = scheduler_.now();
    process->start();
}

// Called when error output arrives and once more at the end of the process; with nothing to read
// it logs nothing. The text is logged with noquote, which leaves out Qt's escaping, so the control
// characters have to be gone by then.
void MediaRemoteNowPlayingService::logErrors(QProcess* process)
{
    const QString text = withoutControlCharacters(process->readAllStandardError());
    if (!text.isEmpty()) {
        qCWarning(lcNowPlaying).noquote() << "MediaRemote adapter:" << text;
    }
}

void MediaRemoteNowPlayingService::handleTermination(
    QProcess* process, quint64 generation, int exitCode, QProcess::ExitStatus status)
{
    if (!isMonitoring_ || generation != generation_ || process != process_) {
        return;
    }
    // The last chance to read the remaining error output, since the process is given up for
    // deletion next.
    logErrors(process);
    process_ = nullptr;
    process->deleteLater();
    lineDecoder_.clear();
    // Only a failure status empties the snapshot. After a crash or a clean exit the last snapshot
    // stays, so a quick restart does not make the display flicker to nothing.
    if (status == QProcess::NormalExit && exitCode != 0) {
        // A failed adapter may work again (the bus comes back): say so and try later.
        qCCritical(lcNowPlaying) << "The now-playing adapter failed with status" << exitCode << "; trying again in"
                                 << failureRestartDelay << "s";
        publish(std::nullopt, generation);
        scheduleRestart(generation, failureRestartDelay);
        return;
    }
    if (launchedAt_ >= 0 && scheduler_.now() - launchedAt_ >= steadyRunSeconds) {
        // scheduleRestart raises the count to 1 again, so after a run of at least 60 s the next
        // launch follows in 1 s, whatever the count was before.
        consecutiveRestarts_ = 0;
    }
    scheduleRestart(generation, 0);
}

// Counts the restart first and then waits for the longer of the given delay and the back-off. With
// delay 0 the third restart in a row waits 4 s; with the failure delay of 60 s the wait is 60 s,
// as the back-off never exceeds that.
void MediaRemoteNowPlayingService::scheduleRestart(quint64 generation, double delay)
{
    consecutiveRestarts_ = std::min(consecutiveRestarts_ + 1, maximumConsecutiveRestarts);
    const double wait = std::max(delay, restartDelay(consecutiveRestarts_));
    restart_ = scheduler_.schedule(wait, [weak = QPointer(this), generation] {
        if (weak) {
            weak->launch(generation);
        }
    });
}

void MediaRemoteNowPlayingService::consumeOutput(QByteArray bytes)
{
    // The generation is taken when the bytes are handed over, so lines decoded after a stop or a
    // new start are dropped in applyMessage.
    lineDecoder_.consume(std::move(bytes),
        [weak = QPointer(this), generation = generation_](const std::optional<AdapterStreamMessage>& message) {
            if (weak) {
                weak->applyMessage(message, generation);
            }
        });
}

void MediaRemoteNowPlayingService::applyMessage(const std::optional<AdapterStreamMessage>& message, quint64 generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (!message) {
        qCDebug(lcNowPlaying) << "Skipped an adapter line that does not decode";
        return;
    }
    if (message->isData) {
        // The last snapshot and the states read from the applications go into the new snapshot, so
        // a stream report is built with what is already known of the track.
        publish(AdapterSnapshotBuilder::makeSnapshot(
                    message->payload, lastSnapshot_, applicationPlaybackStates_, scheduler_.now()),
            generation);
    }
}

// The way in for stream reports, bridge answers and the empty snapshot. With detail polling on, a
// new snapshot may ask the bridge, whose answer comes back here; this ends because a track whose
// details are known is not asked for again and a repeat is dropped.
void MediaRemoteNowPlayingService::publish(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation)
{
    if (!isMonitoring_ || generation != generation_ || isRepeat(snapshot, lastSnapshot_)) {
        return;
    }
    // Stored before the readings below start, since their answers are compared with lastSnapshot_
    // and merged into it.
    lastSnapshot_ = snapshot;
    // Delivered first, so a reading that answers at once is delivered after it.
    deliver(snapshot, generation);
    if (isDetailPollingEnabled_) {
        refreshFavoriteStateIfNeeded(snapshot, false, generation);
        scheduleApplicationPlaybackRefresh(snapshot, false, 0, generation);
    }
    updateApplicationPlaybackPolling(snapshot);
}

// Queued, so the handler never runs inside publish or send and may call back into the service.
// Each call carries its own copy, so snapshots arrive in order and none is replaced by a later
// one; after a stop they are dropped.
void MediaRemoteNowPlayingService::deliver(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation)
{
    QMetaObject::invokeMethod(
        this,
        [this, snapshot, generation] {
            if (isCurrent(generation) && handler_) {
                handler_(snapshot);
            }
        },
        Qt::QueuedConnection);
}

// Offers the four bridgeable kinds to the bridge and falls back to the dispatcher when there is no
// bridge or it declines. It does not require monitoring; without a snapshot the dispatcher simply
// gets no player name.
void MediaRemoteNowPlayingService::send(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    const bool bridgeable = command.kind == Kind::seek || command.kind == Kind::setFavorite
        || command.kind == Kind::play || command.kind == Kind::pause;
    if (bridgeable && bridge_) {
        // Copied, because the follow-up runs on a later turn and needs the track the command was
        // meant for, even if lastSnapshot_ has moved on.
        const std::optional<NowPlayingSnapshot> snapshot = lastSnapshot_;
        if (bridge_->send(command, snapshot ? snapshot->playbackSource : std::nullopt)) {
            QMetaObject::invokeMethod(
                this,
                [weak = QPointer(this), command, snapshot, generation = generation_] {
                    if (weak) {
                        weak->followUpBridgedCommand(command, snapshot, generation);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
    }
    // The player the stream reported, so the command reaches the one shown.
    commands_->send(command,
        lastSnapshot_ && lastSnapshot_->playbackSource ? lastSnapshot_->playbackSource->playerBusName : std::nullopt);
}

// Shows the expected result of a command the bridge took, then arranges readings that confirm or
// correct it.
void MediaRemoteNowPlayingService::followUpBridgedCommand(
    const NowPlayingCommand& command, const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (command.kind == NowPlayingCommand::Kind::setFavorite && snapshot) {
        publish(snapshot->settingFavorite(command.flag), generation);
        // Finished tasks are removed so the list does not grow with each command; rereads still
        // waiting from an earlier command are kept.
        std::erase_if(favoriteRereads_, [](const DelayedTask& task) { return !task.isPending(); });
        for (const double delay : favoriteRereadDelays) {
            // Asked again after 0.6, 3, 6 and 9 s, by force, as the flag just set would otherwise
            // count as known. An answer is dropped if the track has changed by then.
            favoriteRereads_.push_back(scheduler_.schedule(delay, [weak = QPointer(this), snapshot, generation] {
                if (weak) {
                    weak->refreshFavoriteStateIfNeeded(snapshot, true, generation);
                }
            }));
        }
    }
    recordOptimisticApplicationPlaybackState(command, generation);
    if (isCurrent(generation) && snapshot && snapshot->playbackSource
        && supportsApplicationPlaybackState(snapshot->playbackSource->preferredBundleIdentifier())) {
        // Started directly, past the check for a known track: the state just recorded would
        // otherwise pass for an answer and the real one would not be read. A seek gets 0.8 s to
        // settle, other commands 0.2 s.
        startApplicationPlaybackRefresh(*snapshot,
            command.kind == NowPlayingCommand::Kind::seek ? seekRefreshDelay : commandRefreshDelay, generation);
    }
}

// Builds the state the application should have after play, pause or seek from lastSnapshot_, and
// shows it without waiting for a reading. Other commands leave everything as it is.
void MediaRemoteNowPlayingService::recordOptimisticApplicationPlaybackState(
    const NowPlayingCommand& command, quint64 generation)
{
    using Kind = NowPlayingCommand::Kind;
    if (!isCurrent(generation) || !lastSnapshot_ || !lastSnapshot_->playbackSource) {
        return;
    }
    const std::optional<QString> application = lastSnapshot_->playbackSource->preferredBundleIdentifier();
    if (!supportsApplicationPlaybackState(application)) {
        return;
    }
    const double now = scheduler_.now();
    bool playing = false;
    double position = 0;
    switch (command.kind) {
    case Kind::play:
    case Kind::pause:
        playing = command.kind == Kind::play;
        // The position is run on to now because the state is stamped with now. A track reported at
        // 40 s and paused 2 s later at normal speed is recorded at 42 s; the old 40 would make it
        // jump back.
        position = lastSnapshot_->elapsedTimeAt(now);
        break;
    case Kind::seek:
        playing = lastSnapshot_->isPlaying();
        position = command.seconds;
        break;
    default:
        return;
    }
    const NowPlayingApplicationPlaybackState state {*application, playing, lastSnapshot_->title, lastSnapshot_->artist,
        lastSnapshot_->album, position, lastSnapshot_->duration, lastSnapshot_->isShuffled, lastSnapshot_->repeatMode,
        now};
    applicationPlaybackStates_.insert(*application, state);
    applicationPlaybackRefreshKeys_.insert(*application, lastSnapshot_->applicationPlaybackRefreshKey());
    // Goes past publish, so there is no repeat check and no new reading is started from here; the
    // caller schedules that one itself.
    lastSnapshot_ = applyingApplicationPlaybackState(*lastSnapshot_, state);
    deliver(lastSnapshot_, generation);
}

void MediaRemoteNowPlayingService::scheduleApplicationPlaybackRefresh(
    const std::optional<NowPlayingSnapshot>& snapshot, bool force, double delay, quint64 generation)
{
    if (!isCurrent(generation) || !snapshot || !snapshot->playbackSource) {
        return;
    }
    const std::optional<QString> application = snapshot->playbackSource->preferredBundleIdentifier();
    if (!supportsApplicationPlaybackState(application)) {
        return;
    }
    // The key alone is not enough: it is stored when the question is asked, so a first question
    // that got no answer leaves a key but no state and is asked again with the next snapshot.
    if (!force && applicationPlaybackStates_.contains(*application)
        && applicationPlaybackRefreshKeys_.value(*application) == snapshot->applicationPlaybackRefreshKey()) {
        return;
    }
    startApplicationPlaybackRefresh(*snapshot, delay, generation);
}

void MediaRemoteNowPlayingService::startApplicationPlaybackRefresh(
    const NowPlayingSnapshot& snapshot, double delay, quint64 generation)
{
    if (!bridge_ || !snapshot.playbackSource) {
        return;
    }
    const std::optional<QString> application = snapshot.playbackSource->preferredBundleIdentifier();
    if (!application) {
        return;
    }
    // One counter serves all applications, so a new question makes the answer to any earlier one
    // void, and a delayed question still waiting is cancelled.
    const quint64 task = ++applicationPlaybackRefreshTask_;
    applicationPlaybackRefreshDelay_.cancel();
    applicationPlaybackRefreshKeys_.insert(*application, snapshot.applicationPlaybackRefreshKey());
    if (delay <= 0) {
        readApplicationPlaybackState(snapshot, task, generation);
        return;
    }
    applicationPlaybackRefreshDelay_ = scheduler_.schedule(delay, [weak = QPointer(this), snapshot, task, generation] {
        if (weak) {
            weak->readApplicationPlaybackState(snapshot, task, generation);
        }
    });
}

// Relies on startApplicationPlaybackRefresh having checked that the bridge and the playback source
// exist; both are used here without a test.
void MediaRemoteNowPlayingService::readApplicationPlaybackState(
    const NowPlayingSnapshot& snapshot, quint64 task, quint64 generation)
{
    if (task != applicationPlaybackRefreshTask_) {
        return;
    }
    const QString application = snapshot.playbackSource->preferredBundleIdentifier().value_or(QString());
    bridge_->playbackState(snapshot.playbackSource,
        [weak = QPointer(this), application, task, generation](
            const std::optional<NowPlayingApplicationPlaybackState>& state) {
            // A reading cancelled meanwhile, or of an earlier run, is dropped.
            MediaRemoteNowPlayingService* service = weak.data();
            if (!service || !state || task != service->applicationPlaybackRefreshTask_
                || !service->isCurrent(generation)) {
                return;
            }
            // Stored before publish, which may look for a known state of this track and would ask
            // again without it. It is kept even if the track no longer matches and nothing is
            // merged.
            service->applicationPlaybackStates_.insert(application, *state);
            const std::optional<NowPlayingSnapshot>& last = service->lastSnapshot_;
            if (last && last->playbackSource && last->playbackSource->preferredBundleIdentifier() == application
                && state->matches(*last)) {
                service->publish(applyingApplicationPlaybackState(*last, *state), generation);
            }
        });
}

void MediaRemoteNowPlayingService::updateApplicationPlaybackPolling(const std::optional<NowPlayingSnapshot>& snapshot)
{
    const bool supported = snapshot && snapshot->playbackSource
        && supportsApplicationPlaybackState(snapshot->playbackSource->preferredBundleIdentifier());
    if (isDetailPollingEnabled_ && isMonitoring_ && supported) {
        // A poll already waiting is left alone. Restarting it with each snapshot would push it
        // back again and again while reports come quickly.
        if (!applicationPlaybackPollTimer_.isPending()) {
            schedulePoll(firstPollDelay, generation_);
        }
    } else {
        applicationPlaybackPollTimer_.cancel();
    }
}

void MediaRemoteNowPlayingService::schedulePoll(double delay, quint64 generation)
{
    applicationPlaybackPollTimer_ = scheduler_.schedule(delay, [weak = QPointer(this), generation] {
        MediaRemoteNowPlayingService* service = weak.data();
        if (!service || !service->isCurrent(generation)) {
            return;
        }
        // The next poll is set before the reading. An answer that comes at once runs through
        // publish, which then finds the timer pending and starts no second one, or cancels it if
        // polling is no longer wanted.
        service->schedulePoll(pollInterval, generation);
        const std::optional<NowPlayingSnapshot>& last = service->lastSnapshot_;
        if (last && last->playbackSource
            && supportsApplicationPlaybackState(last->playbackSource->preferredBundleIdentifier())) {
            service->startApplicationPlaybackRefresh(*last, 0, generation);
        }
    });
}

void MediaRemoteNowPlayingService::refreshFavoriteStateIfNeeded(
    const std::optional<NowPlayingSnapshot>& snapshot, bool force, quint64 generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (!snapshot || !snapshot->supportsFavorite || !bridge_) {
        // A new number voids an answer still under way, and without the key the next track that
        // supports the flag is asked for afresh.
        ++favoriteRefreshTask_;
        favoriteRefreshKey_.reset();
        return;
    }
    const QString key = snapshot->applicationPlaybackRefreshKey();
    // Skipped only if this track was asked for and its flag is known; a question without an answer
    // is repeated with the next snapshot.
    if (!force && favoriteRefreshKey_ == key && snapshot->isFavorite) {
        return;
    }
    const quint64 task = ++favoriteRefreshTask_;
    favoriteRefreshKey_ = key;
    bridge_->favoriteState(
        snapshot->playbackSource, [weak = QPointer(this), key, task, generation](std::optional<bool> favorite) {
            MediaRemoteNowPlayingService* service = weak.data();
            if (!service || !favorite || task != service->favoriteRefreshTask_ || !service->isCurrent(generation)) {
                return;
            }
            const std::optional<NowPlayingSnapshot>& last = service->lastSnapshot_;
            // An answer for another track is dropped.
            if (last && last->applicationPlaybackRefreshKey() == key) {
                service->publish(last->settingFavorite(*favorite), generation);
            }
        });
}

// Reads both details without regard to detail polling and even for a known track, since the
// announcement means that what is known may be outdated.
void MediaRemoteNowPlayingService::handleAnnouncement(quint64 generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (lastSnapshot_ && lastSnapshot_->playbackSource
        && supportsApplicationPlaybackState(lastSnapshot_->playbackSource->preferredBundleIdentifier())) {
        startApplicationPlaybackRefresh(*lastSnapshot_, 0, generation);
    }
    refreshFavoriteStateIfNeeded(lastSnapshot_, true, generation);
}

void MediaRemoteNowPlayingService::setDetailPollingEnabled(bool enabled)
{
    if (enabled == isDetailPollingEnabled_) {
        return;
    }
    isDetailPollingEnabled_ = enabled;
    if (!enabled) {
        cancelApplicationReadings();
        return;
    }
    // Catches up on the snapshot already stored, which publish passed over while polling was off.
    // Before monitoring starts these calls do nothing and only the flag is kept.
    refreshFavoriteStateIfNeeded(lastSnapshot_, false, generation_);
    scheduleApplicationPlaybackRefresh(lastSnapshot_, false, 0, generation_);
    updateApplicationPlaybackPolling(lastSnapshot_);
}

// Answers under way cannot be called back, so their numbers are outdated instead; what has not
// been asked yet is cancelled. The rereads after a favourite command are not touched.
void MediaRemoteNowPlayingService::cancelApplicationReadings()
{
    ++favoriteRefreshTask_;
    ++applicationPlaybackRefreshTask_;
    applicationPlaybackRefreshDelay_.cancel();
    applicationPlaybackPollTimer_.cancel();
}

} // namespace larkspire
