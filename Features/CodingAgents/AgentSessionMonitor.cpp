/*
 * Keeps one follower per recently active log in a map keyed by path, and turns that map into a
 * sorted session list for the main thread. Folder changes and a timer thread only hand work to the
 * serial queue, which alone touches the map, the watch and the resolved roots, so these need no
 * lock. Starting sets up the watch, scans, publishes and then begins the timer. Later changes go
 * through handleChanges, which publishes only when a session changed or vanished, while a sweep
 * publishes regardless.
 */
#include "AgentSessionMonitor.h"

#include "UtilityPriority.h"

#include "Foundation/MainThread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace larkspire {

namespace {

const QString monitorLogSuffix = QStringLiteral(".jsonl");
const QString monitorSubagentSegment = QStringLiteral("/subagents/");

bool monitorIsFollowable(const QString& path)
{
    return path.endsWith(monitorLogSuffix) && !path.contains(monitorSubagentSegment);
}

bool monitorFileExists(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

std::optional<AgentDate> monitorModificationDate(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
}

// Falls back to the path as given when it cannot be resolved, as for a root that does not exist
// yet.
QString monitorRealPath(const QString& path)
{
    char resolved[PATH_MAX];
    if (::realpath(QFile::encodeName(path).constData(), resolved)) {
        return QFile::decodeName(resolved);
    }
    return path;
}

AgentDate monitorCurrentDate()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

} // namespace

AgentSessionMonitor::AgentSessionMonitor(FileTreeWatching& watching, Options options)
    : watching_(watching),
      roots_ {{options.claudeRoot.value_or(QDir::homePath() + QStringLiteral("/.claude/projects")),
                  AIUsageTool::claudeCode},
          {options.codexRoot.value_or(QDir::homePath() + QStringLiteral("/.codex/sessions")), AIUsageTool::codex}},
      now_(options.now ? std::move(options.now) : monitorCurrentDate),
      sweepInterval_(options.sweepInterval),
      mainThreadAnchor_(std::make_unique<QObject>())
{
}

AgentSessionMonitor::~AgentSessionMonitor()
{
    // Torn down on the queue, since work queued earlier may still be using this state; the wait
    // below keeps the monitor alive until that work has run.
    queue_.async([this] {
        isRunning_ = false;
        stopSweeping();
        watch_.reset();
        followers_.clear();
    });
    queue_.waitUntilIdle();
}

void AgentSessionMonitor::setOnSessionsChange(SessionsChange callback)
{
    const std::lock_guard lock(callbackMutex_);
    onSessionsChange_ = std::move(callback);
}

void AgentSessionMonitor::startMonitoring()
{
    queue_.async([this] { start(); });
}

void AgentSessionMonitor::stopMonitoring()
{
    queue_.async([this] { stop(); });
}

void AgentSessionMonitor::start()
{
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    // The queue's thread starts with its first work: a start, never before the first frame.
    UtilityPriority::applyToCurrentThread();
    // Watched before scanned: a change during the scan is queued and handled afterwards, so it
    // cannot fall between the two.
    startWatching();
    scanRecentLogs();
    publish();
    startSweeping();
}

void AgentSessionMonitor::stop()
{
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    watch_.reset();
    stopSweeping();
    followers_.clear();
    publish();
}

QStringList AgentSessionMonitor::existingRoots()
{
    // Resolved at each call, since a root may appear or its link may point elsewhere later. The
    // scan and tool() use resolvedRoots_, which keeps missing roots too; only the returned list
    // leaves them out.
    resolvedRoots_.clear();
    QStringList existing;
    for (const Root& root : roots_) {
        const QString resolved = monitorRealPath(root.path);
        resolvedRoots_.append({resolved, root.tool});
        if (QFileInfo(resolved).isDir()) {
            existing.append(resolved);
        }
    }
    return existing;
}

void AgentSessionMonitor::startWatching()
{
    const QStringList existing = existingRoots();
    watch_.reset();
    // Recorded even if no watch comes about; sweep() compares against it and also retries while
    // watch_ is null.
    watchedRoots_ = existing;
    if (existing.isEmpty()) {
        return;
    }
    watch_ = watching_.watch(
        existing, [this](const QStringList& paths) { queue_.async([this, paths] { handleChanges(paths); }); });
}

bool AgentSessionMonitor::scanRecentLogs()
{
    bool changed = false;
    namespace fs = std::filesystem;
    const AgentDate cutoff = now_() - recencyWindow;
    for (const Root& root : resolvedRoots_) {
        std::error_code error;
        fs::recursive_directory_iterator entries(
            QFile::encodeName(root.path).toStdString(), fs::directory_options::skip_permission_denied, error);
        if (error) {
            continue;
        }
        for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
            if (error) {
                break;
            }
            const QString path = QFile::decodeName(entries->path().c_str());
            if (entries->path().filename().native().starts_with('.')) {
                // A hidden folder is not entered either; without this call the iterator would
                // descend into it next.
                entries.disable_recursion_pending();
                continue;
            }
            if (!monitorIsFollowable(path)) {
                continue;
            }
            const auto modified = monitorModificationDate(path);
            if (!modified || *modified < cutoff) {
                continue;
            }
            auto follower = followers_.find(path);
            if (follower == followers_.end()) {
                follower = followers_.emplace(path, AgentLogFollower(path, root.tool)).first;
            }
            // The read stands first: the other way round, || would skip it once changed is true.
            changed = follower->second.readAppended() || changed;
        }
    }
    return changed;
}

void AgentSessionMonitor::handleChanges(const QStringList& paths)
{
    if (!isRunning_) {
        return;
    }
    bool changed = false;
    // A set, so a log named several times in one batch is handled once by the loop below.
    const QSet<QString> named(paths.cbegin(), paths.cend());
    // A folder named itself lost changes (an overflowing queue, a root gone or made again): a full look.
    if (std::any_of(named.cbegin(), named.cend(), [this](const QString& path) {
            return !monitorIsFollowable(path) && (watchedRoots_.contains(path) || QFileInfo(path).isDir());
        })) {
        // The scan only adds and reads, so followers of deleted logs are removed here; comparing
        // sizes tells whether there were any.
        const std::size_t followed = followers_.size();
        std::erase_if(followers_, [](const auto& entry) { return !monitorFileExists(entry.first); });
        changed = followers_.size() != followed;
        changed = scanRecentLogs() || changed;
    }
    for (const QString& path : named) {
        if (!monitorIsFollowable(path)) {
            continue;
        }
        if (monitorFileExists(path)) {
            const auto tool = this->tool(path);
            if (!tool) {
                continue;
            }
            auto follower = followers_.find(path);
            if (follower == followers_.end()) {
                follower = followers_.emplace(path, AgentLogFollower(path, *tool)).first;
            }
            changed = follower->second.readAppended() || changed;
        } else if (followers_.erase(path) > 0) {
            changed = true;
        }
    }
    if (changed) {
        publish();
    }
}

std::optional<AIUsageTool> AgentSessionMonitor::tool(const QString& path) const
{
    for (const Root& root : resolvedRoots_) {
        // The added slash keeps a root /logs/a from claiming /logs/ab/x.jsonl.
        if (path.startsWith(root.path + u'/')) {
            return root.tool;
        }
    }
    return std::nullopt;
}

void AgentSessionMonitor::pruneStale()
{
    const AgentDate cutoff = now_() - recencyWindow;
    // A pruned log that grows again gets a new follower, which starts over with its first read
    // window.
    std::erase_if(followers_, [cutoff](const auto& entry) {
        return entry.second.session().lastActivityAt < cutoff || !monitorFileExists(entry.first);
    });
}

void AgentSessionMonitor::publish()
{
    // Filtered here too: a follower can be in the map although its log shows no recent activity,
    // and it stays there until the next sweep.
    const AgentDate cutoff = now_() - recencyWindow;
    QList<AgentSession> sessions;
    for (const auto& [path, follower] : followers_) {
        if (follower.session().lastActivityAt >= cutoff) {
            sessions.append(follower.session());
        }
    }
    std::sort(sessions.begin(), sessions.end(),
        [](const AgentSession& a, const AgentSession& b) { return a.lastActivityAt > b.lastActivityAt; });
    SessionsChange callback;
    {
        const std::lock_guard lock(callbackMutex_);
        // Copied under the lock and called without it, so a callback may itself set another one.
        callback = onSessionsChange_;
    }
    postToMainThread(mainThreadAnchor_.get(), [callback, sessions] {
        if (callback) {
            callback(sessions);
        }
    });
}

void AgentSessionMonitor::sweep()
{
    // A sweep queued before stop() may run after it.
    if (!isRunning_) {
        return;
    }
    // A root made since the watch was set up is watched from now on as well.
    if (!watch_ || watchedRoots_ != existingRoots()) {
        startWatching();
    }
    pruneStale();
    publish();
}

void AgentSessionMonitor::startSweeping()
{
    // Joins an earlier thread first, as assigning to a joinable std::thread would terminate the
    // program.
    stopSweeping();
    sweepStops_ = false;
    sweepThread_ = std::thread([this] {
        std::unique_lock lock(sweepMutex_);
        const auto interval = std::chrono::duration<double>(sweepInterval_);
        // The wait gives false on a timeout, which is a tick, and true once stopping, which ends
        // the loop; the predicate also absorbs spurious wake-ups.
        while (!sweepWake_.wait_for(lock, interval, [this] { return sweepStops_; })) {
            queue_.async([this] { sweep(); });
        }
    });
}

void AgentSessionMonitor::stopSweeping()
{
    {
        // The lock is released before the join: the thread needs the mutex again to leave its
        // wait.
        const std::lock_guard lock(sweepMutex_);
        sweepStops_ = true;
    }
    sweepWake_.notify_all();
    if (sweepThread_.joinable()) {
        sweepThread_.join();
    }
}

} // namespace larkspire
