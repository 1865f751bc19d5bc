#pragma once

// Notices when the Messages app writes new incoming messages and posts each
// one once, on the main thread, as "messagesDatabaseDidReceiveMessage"
// (userInfo "message"). It watches the database's write-ahead log, reads
// 0.25 s after the last change and once whenever the watch is made, keeps a
// checkpoint (the baseline at start counts as read), skips messages dated
// before the start, and holds back a message without content or with an
// attachment whose file is not there yet, re-reading it every 0.5 s up to ten
// times. A log renamed or deleted is watched again 1 s later; a database gone
// leaves the run without a watch until the next start. Reads run on the serial
// queue "com.larkspire.messages-database-watcher", the rest on the main
// thread; every delayed step and every delivery belongs to one run.

#include "MessagesDatabaseReader.h"

#include "Core/Data/WriteAheadLogWatch.h"
#include "Foundation/MonitoringLifecycleGeneration.h"
#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"

#include <QObject>

#include <memory>

namespace larkspire {

inline const QString messagesDatabaseDidReceiveMessage = QStringLiteral("messagesDatabaseDidReceiveMessage");

class MessagesDatabaseWatcher final : public QObject {
    Q_OBJECT
public:
    static constexpr double debounceSeconds = 0.25;
    static constexpr double restartSeconds = 1.0;
    static constexpr double refreshSeconds = 0.5;
    static constexpr int maximumRefreshAttempts = 10;

    MessagesDatabaseWatcher(
        std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler, QObject* parent = nullptr);
    ~MessagesDatabaseWatcher() override;

    void startMonitoring();
    void stopMonitoring();

    bool isMonitoring() const { return isMonitoring_; }
    bool isWatching() const { return source_ != nullptr; }
    qint64 lastRowID() const { return lastRowID_; }

    // Content there, and every attachment's file on disk.
    static bool isComplete(const MessagesMessage& message);

private:
    template <typename Result>
    void readOnQueue(std::uint64_t generation, std::function<Result(const MessagesDatabaseReader&)> read,
        std::function<void(Result)> done);
    bool isCurrent(std::uint64_t generation) const;
    void startWatchingWriteAheadLog(std::uint64_t generation);
    void scheduleWatcherRestart(std::uint64_t generation);
    void scheduleDatabaseRead(std::uint64_t generation);
    void readNewMessages(std::uint64_t generation);
    void handleNewMessages(std::uint64_t generation, qint64 latest, const QList<MessagesMessage>& messages);
    void scheduleMessageRefresh(qint64 rowID, std::uint64_t generation, int attempt);
    void post(const MessagesMessage& message, std::uint64_t generation);

    std::shared_ptr<const MessagesDatabaseReader> reader_;
    Scheduler& scheduler_;
    std::unique_ptr<WriteAheadLogWatch> source_;
    qint64 lastRowID_ = 0;
    QDateTime monitoringStartedAt_;
    DelayedTask debounce_;
    std::vector<DelayedTask> pending_;
    bool isMonitoring_ = false;
    bool isReading_ = false;
    bool isReadRequested_ = false;
    MonitoringLifecycleGeneration monitoringGeneration_;
    // Declared last, so gone first: its destructor waits for reads in flight, whose answers then go nowhere.
    SerialQueue queue_ {QStringLiteral("com.larkspire.messages-database-watcher")};
};

} // namespace larkspire
