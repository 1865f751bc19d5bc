/*
 * Watches for screen casts through a watch made by the module, and keeps trying to connect it
 * while started. Attempts come from start(), from the retry timer and from changes in the socket's
 * folders, and all of them go through connectNow(). The watch reports its own changes to
 * watchChanged(), which schedules a retry when the connection is lost. Listeners hear of a change
 * in availability when it differs from the one last noted in wasAvailable_.
 */
#include "Platform/Linux/OnDemandScreenCaptureDetection.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/PipeWireSocket.h"
#include "Platform/Linux/ScreenCastModuleEntry.h"
#include "Platform/Linux/ScreenCastWatch.h"

#include <QFileInfo>

#include <algorithm>

namespace larkspire {

LARKSPIRE_LOGGER(lcScreenCasts, "larkspire.platform.pipewire")

QString OnDemandScreenCaptureDetection::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-screencast.so"));
}

namespace {

bool isAnyPipeWireSocketThere()
{
    const QStringList sockets = pipeWireSocketPaths();
    return std::any_of(sockets.begin(), sockets.end(), [](const QString& path) { return QFileInfo::exists(path); });
}

} // namespace

OnDemandScreenCaptureDetection::OnDemandScreenCaptureDetection(QString modulePath, QObject* parent)
    : ScreenCaptureDetection(parent), module_(std::move(modulePath))
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &OnDemandScreenCaptureDetection::tryAgain);
    // The signal comes for any change in a watched folder, so an attempt is made only when one is
    // wanted and a socket exists.
    connect(&socketFolders_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (isStarted_ && !isAvailable() && isAnyPipeWireSocketThere()) {
            tryAgain();
        }
    });
}

OnDemandScreenCaptureDetection::~OnDemandScreenCaptureDetection() = default;

ScreenCastWatch* OnDemandScreenCaptureDetection::loaded()
{
    if (!isResolved_) {
        // Set before the lookup, so a missing module is looked for once and watch_ then stays
        // null.
        isResolved_ = true;
        auto* make = reinterpret_cast<decltype(&larkspire_make_screen_cast_watch)>(
            module_.entry("larkspire_make_screen_cast_watch"));
        if (make != nullptr) {
            watch_.reset(make());
            watch_->setChangeHandler([this] { watchChanged(); });
        }
    }
    return watch_.get();
}

bool OnDemandScreenCaptureDetection::start()
{
    // A repeated start is a chance to reconnect at once instead of waiting for the timer.
    if (isStarted_) {
        if (!isAvailable()) {
            tryAgain();
        }
        return isAvailable();
    }
    isStarted_ = true;
    QStringList folders;
    for (const QString& socket : pipeWireSocketPaths()) {
        // A socket at /run/user/1000/pipewire-0 gives the folder /run/user/1000. The folder is
        // watched, not the socket, which may not exist yet.
        const QString folder = QFileInfo(socket).absolutePath();
        if (QFileInfo(folder).isDir() && !folders.contains(folder)) {
            folders.append(folder);
        }
    }
    if (!folders.isEmpty()) {
        socketFolders_.addPaths(folders);
    }
    const bool isConnected = connectNow();
    // Noted without a signal: the caller learns the outcome from the return value.
    wasAvailable_ = isConnected;
    if (!isConnected) {
        scheduleRetry();
    }
    return isConnected;
}

void OnDemandScreenCaptureDetection::stop()
{
    isStarted_ = false;
    retry_.stop();
    retries_.reset();
    const QStringList folders = socketFolders_.directories();
    if (!folders.isEmpty()) {
        socketFolders_.removePaths(folders);
    }
    // Cleared before the watch stops, so a report made during the stop finds no change of
    // availability to announce.
    wasAvailable_ = false;
    if (watch_) {
        watch_->stop();
    }
}

bool OnDemandScreenCaptureDetection::connectNow()
{
    // This check spares loading the module when no connection could succeed. Once the module is
    // resolved, the attempt itself gives the answer.
    if (!isResolved_ && !isAnyPipeWireSocketThere()) {
        qCInfo(lcScreenCasts) << "no media server to connect to: it has no socket";
        return false;
    }
    ScreenCastWatch* watch = loaded();
    if (watch == nullptr) {
        return false;
    }
    if (watch->isAvailable()) {
        return true;
    }
    // A connection the server dropped is given up before a new one is made.
    isConnecting_ = true;
    watch->stop();
    const bool isConnected = watch->start();
    isConnecting_ = false;
    return isConnected;
}

void OnDemandScreenCaptureDetection::tryAgain()
{
    // The attempt may not come from the timer, whose pending one would then be superfluous.
    retry_.stop();
    if (!isStarted_) {
        return;
    }
    if (connectNow()) {
        retries_.reset();
        qCInfo(lcScreenCasts) << "screen casts are seen again";
    } else {
        scheduleRetry();
    }
    announceAvailability();
    Q_EMIT capturesMayHaveChanged();
}

void OnDemandScreenCaptureDetection::scheduleRetry()
{
    // A missing module stays missing: nothing to try again.
    if (isResolved_ && !watch_) {
        return;
    }
    // A wait already running is left alone, so repeated reports neither postpone the attempt nor
    // lengthen the backoff. The delay is in seconds and the timer takes milliseconds: 1.5 becomes
    // 1500.
    if (!retry_.isActive()) {
        retry_.start(int(retries_.nextDelay() * 1000));
    }
}

void OnDemandScreenCaptureDetection::watchChanged()
{
    if (isConnecting_) {
        return;
    }
    if (isStarted_ && !isAvailable()) {
        scheduleRetry();
    }
    announceAvailability();
    Q_EMIT capturesMayHaveChanged();
}

void OnDemandScreenCaptureDetection::announceAvailability()
{
    const bool isNowAvailable = isStarted_ && isAvailable();
    if (isNowAvailable != wasAvailable_) {
        wasAvailable_ = isNowAvailable;
        Q_EMIT availabilityChanged();
    }
}

bool OnDemandScreenCaptureDetection::isAvailable() const
{
    return watch_ && watch_->isAvailable();
}

bool OnDemandScreenCaptureDetection::isCapturePresent() const
{
    return watch_ && watch_->isCapturePresent();
}

} // namespace larkspire
