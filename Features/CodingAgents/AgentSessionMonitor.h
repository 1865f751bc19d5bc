#pragma once

// Finds the session logs that Claude Code (under ".claude/projects") and
// Codex (under ".codex/sessions") write in the home folder, follows the
// recently active ones as they grow and publishes the sessions active within
// the last 600 seconds, newest first. All its work runs on its serial queue
// "com.larkspire.agents" at utility priority: the start-up scan reads the logs
// modified within the window, the file-tree watch reports changed files, and
// a sweep every 15 seconds drops stale sessions and retries a watch that
// could not be set up or misses a root folder made since (so a root made
// later is picked up, whichever existed at the start). A batch that names a
// folder (changes were lost) makes a full look like the start-up scan.
// Logs of sub-agents ("/subagents/") are never followed. The logs are only
// read.

#include "AgentLogFollower.h"
#include "AgentSessionMonitoring.h"

#include "Foundation/SerialQueue.h"
#include "Platform/FileTreeWatching.h"

#include <QObject>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace larkspire {

class AgentSessionMonitor final : public AgentSessionMonitoring {
public:
    struct Options {
        // Absent: the default roots in the home folder.
        std::optional<QString> claudeRoot;
        std::optional<QString> codexRoot;
        // Seconds since 1970; callable from the monitor's queue.
        std::function<AgentDate()> now;
        double sweepInterval = 15;
    };

    static constexpr double recencyWindow = 600;

    AgentSessionMonitor(FileTreeWatching& watching, Options options);
    ~AgentSessionMonitor() override;

    void setOnSessionsChange(SessionsChange callback) override;
    void startMonitoring() override;
    void stopMonitoring() override;

    // Blocks until the queue has run what was handed to it so far. For tests.
    void waitUntilIdle() { queue_.waitUntilIdle(); }

private:
    struct Root {
        QString path;
        AIUsageTool tool;
    };

    void start();
    void stop();
    // Resolves the roots anew; the folders among them that exist.
    QStringList existingRoots();
    void startWatching();
    // Follows every log modified within the window, reading what each gained; true when a session changed.
    bool scanRecentLogs();
    void handleChanges(const QStringList& paths);
    std::optional<AIUsageTool> tool(const QString& path) const;
    void pruneStale();
    void publish();
    void sweep();
    void startSweeping();
    void stopSweeping();

    FileTreeWatching& watching_;
    const QList<Root> roots_;
    std::function<AgentDate()> now_;
    const double sweepInterval_;
    // Where publishes are delivered; goes with the monitor, on the main thread.
    std::unique_ptr<QObject> mainThreadAnchor_;

    std::mutex callbackMutex_;
    SessionsChange onSessionsChange_;

    // State of the queue only.
    QList<Root> resolvedRoots_;
    std::unique_ptr<FileTreeWatch> watch_;
    QStringList watchedRoots_;
    std::map<QString, AgentLogFollower> followers_;
    bool isRunning_ = false;

    // The sweep's ticking thread.
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool sweepStops_ = false;
    std::thread sweepThread_;

    // Last, so that it is gone, its work run, before anything that work touches.
    SerialQueue queue_ {QStringLiteral("com.larkspire.agents")};
};

} // namespace larkspire
