/*
 * Runs queued playback commands through the adapter one at a time. send() appends a command and
 * runNext() starts a process for the front one, which stays in the queue until complete() removes
 * it. Exit, failed start, time-out and a missing adapter or player all end in complete(), which
 * reports the result and posts the next turn. `running_` marks the current process, and late
 * events from any other are ignored.
 */
#include "MediaRemoteCommandDispatcher.h"

#include <cmath>

namespace larkspire {

MediaRemoteCommandDispatcher::MediaRemoteCommandDispatcher(
    Scheduler& scheduler, MediaRemoteAdapterResourcesProvider resources, MediaKeyPresser& mediaKeys, QObject* parent)
    : QObject(parent), scheduler_(scheduler), resources_(std::move(resources)), mediaKeys_(mediaKeys)
{
}

MediaRemoteCommandDispatcher::~MediaRemoteCommandDispatcher()
{
    // Disconnecting first keeps the end of the killed process from calling complete() on a
    // half-destroyed object. The wait is at most one second.
    if (QProcess* process = running_) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

std::optional<QStringList> MediaRemoteCommandDispatcher::adapterArguments(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    const auto send = [](const char* code) { return QStringList {QStringLiteral("send"), QString::fromLatin1(code)}; };
    switch (command.kind) {
    case Kind::play:
        return send("0");
    case Kind::pause:
        return send("1");
    case Kind::togglePlayPause:
        return send("2");
    case Kind::nextTrack:
        return send("4");
    case Kind::previousTrack:
        return send("5");
    case Kind::seek: {
        // Whole microseconds, halves away from zero; beyond 64 bits no track reaches.
        const double micros = std::round(std::max(command.seconds, 0.0) * 1e6);
        // std::max passes a NaN in its first argument through, so this test catches it together
        // with infinity.
        if (!std::isfinite(micros) || micros >= 9.2e18) {
            return std::nullopt;
        }
        // 12.5 seconds become "12500000"; a negative position has become 0.
        return QStringList {QStringLiteral("seek"), QString::number(qint64(micros))};
    }
    case Kind::setShuffle:
        return QStringList {QStringLiteral("shuffle"), command.flag ? QStringLiteral("3") : QStringLiteral("1")};
    case Kind::setRepeatMode:
        // The enumerator's own number is sent, so renumbering the enum would change what the
        // adapter is told.
        return QStringList {QStringLiteral("repeat"), QString::number(int(command.repeatMode))};
    case Kind::setFavorite:
        break;
    }
    return std::nullopt;
}

// A failed play, pause or seek has no key and simply stays failed.
std::optional<MediaKeyPresser::Key> MediaRemoteCommandDispatcher::fallbackKey(const NowPlayingCommand& command)
{
    switch (command.kind) {
    case NowPlayingCommand::Kind::togglePlayPause:
        return MediaKeyPresser::Key::playPause;
    case NowPlayingCommand::Kind::nextTrack:
        return MediaKeyPresser::Key::nextTrack;
    case NowPlayingCommand::Kind::previousTrack:
        return MediaKeyPresser::Key::previousTrack;
    default:
        return std::nullopt;
    }
}

void MediaRemoteCommandDispatcher::send(const NowPlayingCommand& command, const std::optional<QString>& player)
{
    queue_.push_back({command, player});
    // With more than one entry waiting, a turn is already posted. A surplus turn does no harm,
    // since runNext() returns when a process runs or the queue is empty.
    if (!running_ && queue_.size() == 1) {
        // On a later turn, so that send() returns at once.
        QMetaObject::invokeMethod(this, &MediaRemoteCommandDispatcher::runNext, Qt::QueuedConnection);
    }
}

void MediaRemoteCommandDispatcher::runNext()
{
    if (running_ || queue_.empty()) {
        return;
    }
    // A copy, because the entry may be popped before the command is reported.
    const auto [command, player] = queue_.front();
    const std::optional<QStringList> arguments = adapterArguments(command);
    // The adapter is looked up only when there are words to send and a player to send them to. A
    // missing player therefore ends in the same failure as a missing adapter, media key included.
    const std::optional<MediaRemoteAdapterResources> resources = arguments && player ? resources_() : std::nullopt;
    if (!arguments) {
        queue_.pop_front();
        Q_EMIT finished(command, false);
        runNext();
        return;
    }
    if (!resources) {
        complete(false);
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(resources->executablePath);
    process->setArguments(resources->invocationArguments(*arguments + QStringList {playerArgument(*player)}));
    process->setProcessEnvironment(MediaRemoteAdapterResources::processEnvironment());
    // Only the exit status counts, so the adapter's streams go nowhere.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        if (process == running_) {
            complete(status == QProcess::NormalExit && exitCode == 0);
        }
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A process that fails to start never emits finished and needs this path. Other errors,
        // such as a crash, are followed by finished, and handling them here would complete the
        // command early.
        if (error == QProcess::FailedToStart && process == running_) {
            complete(false);
        }
    });
    // Set before start(), which can report a failure before it returns; the handler would
    // otherwise not recognise the process.
    running_ = process;
    // The task holds a weak pointer in case it fires after the dispatcher is gone. `process` is
    // only compared, never dereferenced.
    timeout_ = scheduler_.schedule(adapterTimeout, [weak = QPointer(this), process] {
        MediaRemoteCommandDispatcher* dispatcher = weak.data();
        if (dispatcher && process == dispatcher->running_) {
            dispatcher->complete(false);
        }
    });
    process->start();
}

void MediaRemoteCommandDispatcher::complete(bool succeeded)
{
    timeout_.cancel();
    if (QProcess* process = running_) {
        // Cleared and disconnected before the kill, so that the end of this process cannot
        // complete the next command as well.
        running_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
        }
        // Reaped by QProcess once it has ended.
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // A process that has already ended or never started may send no further finished signal,
        // so it is deleted from here.
        if (process->state() == QProcess::NotRunning) {
            process->deleteLater();
        }
    }
    // Copied before the pop destroys the entry. The queue is up to date before the key is pressed
    // and the signal goes out, so a slot may call send().
    const NowPlayingCommand command = queue_.front().command;
    queue_.pop_front();
    if (!succeeded) {
        if (const auto key = fallbackKey(command)) {
            mediaKeys_.press(*key);
        }
    }
    Q_EMIT finished(command, succeeded);
    // Posted rather than called, so the next process does not start inside a signal handler of the
    // last one.
    QMetaObject::invokeMethod(this, &MediaRemoteCommandDispatcher::runNext, Qt::QueuedConnection);
}

} // namespace larkspire
