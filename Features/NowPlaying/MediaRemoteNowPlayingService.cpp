#include "MediaRemoteNowPlayingService.h"

#include "AdapterPayload.h"
#include "AdapterSnapshotBuilder.h"
#include "MediaRemoteCommandDispatcher.h"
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
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; });
    return text.trimmed();
}

} // namespace

MediaRemoteNowPlayingService::MediaRemoteNowPlayingService(Scheduler& scheduler,
    MediaRemoteAdapterResourcesProvider resources, std::unique_ptr<MediaRemoteCommandDispatcher> commands,
    QObject* parent)
    : QObject(parent), scheduler_(scheduler), resources_(std::move(resources)), commands_(std::move(commands))
{
}

MediaRemoteNowPlayingService::~MediaRemoteNowPlayingService()
{
    stopMonitoring();
}

double MediaRemoteNowPlayingService::restartDelay(int consecutiveRestarts)
{
    return std::min(std::pow(2.0, std::max(0, consecutiveRestarts - 1)), maximumRestartDelay);
}

void MediaRemoteNowPlayingService::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    ++generation_;
    isMonitoring_ = true;
    consecutiveRestarts_ = 0;
    launch(generation_);
}

void MediaRemoteNowPlayingService::stopMonitoring()
{
    ++generation_;
    isMonitoring_ = false;
    restart_.cancel();
    endProcess();
    isDetailPollingEnabled_ = false;
    applicationPlaybackStates_.clear();
    lastSnapshot_.reset();
}

qint64 MediaRemoteNowPlayingService::adapterProcessId() const
{
    return process_ && process_->state() == QProcess::Running ? process_->processId() : 0;
}

void MediaRemoteNowPlayingService::endProcess()
{
    framer_.clear();
    if (QProcess* process = process_) {
        process_ = nullptr;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        process->deleteLater();
    }
}

void MediaRemoteNowPlayingService::launch(quint64 generation)
{
    if (!isMonitoring_ || generation != generation_) {
        return;
    }
    const std::optional<MediaRemoteAdapterResources> resources = resources_();
    if (!resources) {
        qCWarning(lcNowPlaying) << "The now-playing adapter" << MediaRemoteAdapterResources::executableName
                                << "is not installed next to the program: nothing plays";
        publish(std::nullopt, generation);
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(resources->executablePath);
    process->setArguments(resources->invocationArguments(streamArguments));
    process->setProcessEnvironment(MediaRemoteAdapterResources::processEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process, generation] {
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
        if (error != QProcess::FailedToStart || process != process_) {
            return;
        }
        process_ = nullptr;
        process->deleteLater();
        scheduleRestart(generation, 0);
    });
    framer_.clear();
    process_ = process;
    launchedAt_ = scheduler_.now();
    process->start();
}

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
    logErrors(process);
    process_ = nullptr;
    process->deleteLater();
    framer_.clear();
    if (status == QProcess::NormalExit && exitCode != 0) {
        // A failed adapter may work again (the bus comes back): say so and try later.
        qCCritical(lcNowPlaying) << "The now-playing adapter failed with status" << exitCode << "; trying again in"
                                 << failureRestartDelay << "s";
        publish(std::nullopt, generation);
        scheduleRestart(generation, failureRestartDelay);
        return;
    }
    if (launchedAt_ >= 0 && scheduler_.now() - launchedAt_ >= steadyRunSeconds) {
        consecutiveRestarts_ = 0;
    }
    scheduleRestart(generation, 0);
}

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

void MediaRemoteNowPlayingService::consumeOutput(QByteArrayView bytes)
{
    const bool dropped = framer_.append(bytes, [this](QByteArrayView line) { consumeLine(line); });
    if (dropped) {
        qCWarning(lcNowPlaying) << "Dropped an adapter line longer than" << AdapterLineFramer::maximumLineBytes
                                << "bytes";
    }
}

void MediaRemoteNowPlayingService::consumeLine(QByteArrayView line)
{
    const std::optional<AdapterStreamMessage> message = AdapterStreamMessage::decode(line);
    if (!message) {
        qCDebug(lcNowPlaying) << "Skipped an adapter line that does not decode";
        return;
    }
    if (message->isData) {
        publish(AdapterSnapshotBuilder::makeSnapshot(
                    message->payload, lastSnapshot_, applicationPlaybackStates_, scheduler_.now()),
            generation_);
    }
}

void MediaRemoteNowPlayingService::publish(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation)
{
    if (!isMonitoring_ || generation != generation_ || snapshot == lastSnapshot_) {
        return;
    }
    lastSnapshot_ = snapshot;
    QMetaObject::invokeMethod(
        this,
        [this, snapshot, generation] {
            if (isMonitoring_ && generation == generation_ && handler_) {
                handler_(snapshot);
            }
        },
        Qt::QueuedConnection);
}

void MediaRemoteNowPlayingService::send(const NowPlayingCommand& command)
{
    commands_->send(command);
}

} // namespace larkspire
