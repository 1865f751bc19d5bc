#pragma once

// Notices when Mail adds messages to its envelope index and posts each new
// inbox message once, on the main thread, as the in-process notification
// "mailDatabaseDidReceiveMessage" (userInfo "message"). It polls nothing: it
// watches the database's write-ahead log ("-wal") and reads 0.25 s after the
// last change, only rows above the position reached (the baseline taken at
// start counts as read). A log renamed or deleted is watched again 1 s later,
// and a missing one is looked for once a second. A message without its
// preview yet is re-read every 0.5 s, at most ten times. The database is read
// on the serial queue "com.larkspire.mail-database-watcher"; everything else
// happens on the main thread. Every delayed step carries the run's generation
// and does nothing once a stop or a new start has passed.

#include "MailDatabaseReader.h"

#include "Core/Data/WriteAheadLogWatch.h"
#include "Foundation/MonitoringLifecycleGeneration.h"
#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"

#include <QObject>

#include <memory>

namespace larkspire {

inline const QString mailDatabaseDidReceiveMessage = QStringLiteral("mailDatabaseDidReceiveMessage");

class MailDatabaseWatcher final : public QObject {
    Q_OBJECT
public:
    static constexpr double debounceSeconds = 0.25;
    static constexpr double restartSeconds = 1.0;
    static constexpr double refreshSeconds = 0.5;
    static constexpr int maximumRefreshAttempts = 10;

    MailDatabaseWatcher(
        std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler, QObject* parent = nullptr);
    ~MailDatabaseWatcher() override;

    void startMonitoring();
    void stopMonitoring();

    bool isMonitoring() const { return isMonitoring_; }
    bool isWatching() const { return source_ != nullptr; }
    qint64 lastRowID() const { return lastRowID_; }
    std::uint64_t generation() const { return monitoringGeneration_.current; }

private:
    // Runs `read` on the queue and `done` with its result on the main thread, while the run lasts.
    template <typename Result>
    void readOnQueue(std::uint64_t generation, std::function<Result(const MailDatabaseReader&)> read,
        std::function<void(Result)> done);
    bool isCurrent(std::uint64_t generation) const;
    void startWatchingWriteAheadLog(std::uint64_t generation);
    void scheduleRestart(std::uint64_t generation);
    void restartMonitoring(std::uint64_t generation);
    void scheduleDatabaseRead(std::uint64_t generation);
    void readNewMessages(std::uint64_t generation);
    void handleNewMessages(std::uint64_t generation, const QList<MailMessage>& messages);
    void scheduleMessageRefresh(const MailMessage& message, std::uint64_t generation, int attempt);
    void post(const MailMessage& message, std::uint64_t generation);

    std::shared_ptr<const MailDatabaseReader> reader_;
    Scheduler& scheduler_;
    std::unique_ptr<WriteAheadLogWatch> source_;
    qint64 lastRowID_ = 0;
    DelayedTask debounce_;
    std::vector<DelayedTask> pending_;
    bool isMonitoring_ = false;
    bool isReading_ = false;
    bool isReadRequested_ = false;
    MonitoringLifecycleGeneration monitoringGeneration_;
    // Declared last, so gone first: its destructor waits for reads in flight, whose answers then go nowhere.
    SerialQueue queue_ {QStringLiteral("com.larkspire.mail-database-watcher")};
};

} // namespace larkspire
