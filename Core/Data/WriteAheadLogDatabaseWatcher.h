#pragma once

// Follows another program's SQLite database in write-ahead-log mode and posts
// each new row once, on the main thread: it takes the highest row id at start
// as read, watches the "-wal" log (WriteAheadLogWatch) and reads 0.25 s after
// the last change, only rows above the position reached. A log renamed or
// deleted, or not there yet, is looked for again 1 s later. A row not whole
// yet is read again every 0.5 s, at most ten times. The database is read on a
// serial queue of the watcher's own; everything else happens on the main
// thread. Every delayed step and every delivery carries the run's generation
// and does nothing once a stop or a new start has passed.

#include "Core/Data/WriteAheadLogWatch.h"
#include "Foundation/MonitoringLifecycleGeneration.h"
#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"
#include "Foundation/SerialQueueResult.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {

template <typename Row> class WriteAheadLogDatabaseWatcher : public QObject {
public:
    static constexpr double debounceSeconds = 0.25;
    static constexpr double restartSeconds = 1.0;
    static constexpr double refreshSeconds = 0.5;
    static constexpr int maximumRefreshAttempts = 10;

    // The rows a read found and the position it reached (past rows it leaves out too).
    struct Rows {
        qint64 reached = 0;
        QList<Row> rows;
    };

    // What the watcher reads: `path` on the main thread, the rest on its queue.
    struct Database {
        std::function<std::optional<QString>()> path;
        std::function<std::optional<qint64>()> latestRowID;
        // None: nothing could be read now, and the position stays.
        std::function<std::optional<Rows>(qint64 after)> rowsAfter;
        std::function<std::optional<Row>(qint64 rowID)> row;
        std::function<qint64(const Row&)> rowID;
    };

    // What happened, for the owner's own log.
    enum class Note {
        baselineUnreadable,
        started,
        stopped,
        databaseMissing,
        logUnwatchable,
        watching,
        earlierRowSkipped,
        incompleteRowDropped,
        vanishedRowDropped,
    };

    // Where the owners differ.
    struct Behaviour {
        // Whether a row is whole; one that is not waits for its re-reads.
        std::function<bool(const Row&)> isComplete;
        // Whether a row still not whole after the last re-read is posted all the same.
        std::function<bool(const Row&)> isPostedIncomplete;
        // Whether a row gone before it was whole is posted as it was first read.
        bool postsVanishedRows = true;
        // When a row was received: rows from before the start are skipped. Empty: none is.
        std::function<QDateTime(const Row&)> receivedDate;
        // Whether a database not found is looked for again, once a second, or ends the watching until the next start.
        bool waitsForTheDatabase = true;
        // Whether the rows written while there was no watch are read as soon as the watch is made.
        bool readsWhenWatchIsMade = false;
        std::function<void(const Row&)> post;
        std::function<void(Note, qint64 rowID)> note = [](Note, qint64) { };
    };

    WriteAheadLogDatabaseWatcher(Database database, Behaviour behaviour, Scheduler& scheduler, const QString& queueName,
        QObject* parent = nullptr)
        : QObject(parent),
          database_(std::move(database)),
          behaviour_(std::move(behaviour)),
          scheduler_(scheduler),
          queue_(queueName)
    {
    }
    ~WriteAheadLogDatabaseWatcher() override { stopMonitoring(); }

    void startMonitoring()
    {
        if (isMonitoring_) {
            return;
        }
        const std::uint64_t generation = monitoringGeneration_.advance();
        isMonitoring_ = true;
        readOnQueue<std::optional<qint64>>(generation, database_.latestRowID, [this, generation](auto latest) {
            if (!latest) {
                behaviour_.note(Note::baselineUnreadable, 0);
                isMonitoring_ = false;
                return;
            }
            lastRowID_ = *latest;
            monitoringStartedAt_ = scheduler_.wallNow();
            startWatchingWriteAheadLog(generation);
            behaviour_.note(Note::started, 0);
        });
    }

    void stopMonitoring()
    {
        monitoringGeneration_.advance();
        if (isMonitoring_) {
            behaviour_.note(Note::stopped, 0);
        }
        isMonitoring_ = false;
        isReading_ = false;
        isReadRequested_ = false;
        monitoringStartedAt_ = QDateTime();
        debounce_.cancel();
        pending_.clear();
        source_.reset();
    }

    bool isMonitoring() const { return isMonitoring_; }
    bool isWatching() const { return source_ != nullptr; }
    qint64 lastRowID() const { return lastRowID_; }
    std::uint64_t generation() const { return monitoringGeneration_.current; }

private:
    // Runs `read` on the queue and `done` with its result on the main thread, while the run lasts.
    template <typename Result, typename Read>
    void readOnQueue(std::uint64_t generation, Read read, std::function<void(Result)> done)
    {
        runThenOnMainThread<Result>(queue_, this, std::function<Result()>(std::move(read)),
            [this, generation, done = std::move(done)](Result result) {
                if (isCurrent(generation)) {
                    done(std::move(result));
                }
            });
    }

    bool isCurrent(std::uint64_t generation) const
    {
        return isMonitoring_ && monitoringGeneration_.isCurrent(generation);
    }

    // Drops the handles of the tasks that have run, then keeps `task`.
    void keep(DelayedTask task)
    {
        std::erase_if(pending_, [](const DelayedTask& held) { return !held.isPending(); });
        pending_.push_back(std::move(task));
    }

    void startWatchingWriteAheadLog(std::uint64_t generation)
    {
        if (!isCurrent(generation) || source_) {
            return;
        }
        const std::optional<QString> database = database_.path();
        if (!database) {
            behaviour_.note(Note::databaseMissing, 0);
            if (behaviour_.waitsForTheDatabase) {
                scheduleRestart(generation);
            }
            return;
        }
        std::unique_ptr<WriteAheadLogWatch> source = WriteAheadLogWatch::watch(*database);
        if (!source) {
            behaviour_.note(Note::logUnwatchable, 0);
            scheduleRestart(generation);
            return;
        }
        connect(
            source.get(), &WriteAheadLogWatch::written, this, [this, generation] { scheduleDatabaseRead(generation); });
        connect(source.get(), &WriteAheadLogWatch::replaced, this, [this, generation] {
            if (isCurrent(generation)) {
                // The watch is the sender of this very call: it goes once the call is over.
                source_.release()->deleteLater();
                scheduleRestart(generation);
            }
        });
        source_ = std::move(source);
        behaviour_.note(Note::watching, 0);
        if (behaviour_.readsWhenWatchIsMade) {
            readNewRows(generation);
        }
    }

    void scheduleRestart(std::uint64_t generation)
    {
        keep(scheduler_.schedule(restartSeconds, [weak = QPointer(this), generation] {
            if (auto* self = weak.data()) {
                self->startWatchingWriteAheadLog(generation);
            }
        }));
    }

    void scheduleDatabaseRead(std::uint64_t generation)
    {
        debounce_ = scheduler_.schedule(debounceSeconds, [weak = QPointer(this), generation] {
            if (auto* self = weak.data(); self != nullptr && self->isCurrent(generation)) {
                self->readNewRows(generation);
            }
        });
    }

    void readNewRows(std::uint64_t generation)
    {
        // One read at a time: a change during a read is read after it, from the position it reached.
        if (isReading_) {
            isReadRequested_ = true;
            return;
        }
        isReading_ = true;
        readOnQueue<std::optional<Rows>>(
            generation, [rowsAfter = database_.rowsAfter, after = lastRowID_] { return rowsAfter(after); },
            [this, generation](std::optional<Rows> found) {
                isReading_ = false;
                if (found) {
                    handleNewRows(generation, *found);
                }
                if (std::exchange(isReadRequested_, false)) {
                    readNewRows(generation);
                }
            });
    }

    void handleNewRows(std::uint64_t generation, const Rows& found)
    {
        lastRowID_ = std::max(lastRowID_, found.reached);
        for (const Row& row : found.rows) {
            if (behaviour_.receivedDate && behaviour_.receivedDate(row) < monitoringStartedAt_) {
                behaviour_.note(Note::earlierRowSkipped, database_.rowID(row));
            } else if (behaviour_.isComplete(row)) {
                post(row, generation);
            } else {
                scheduleRowRefresh(row, generation, 1);
            }
        }
    }

    // `row` as last read.
    void scheduleRowRefresh(const Row& row, std::uint64_t generation, int attempt)
    {
        keep(scheduler_.schedule(refreshSeconds, [weak = QPointer(this), row, generation, attempt] {
            auto* self = weak.data();
            if (self == nullptr || !self->isCurrent(generation)) {
                return;
            }
            // The answer comes only while the watcher lives: it is the run's context.
            self->template readOnQueue<std::optional<Row>>(
                generation, [read = self->database_.row, rowID = self->database_.rowID(row)] { return read(rowID); },
                [self, row, generation, attempt](
                    std::optional<Row> fresh) { self->refreshed(row, fresh, generation, attempt); });
        }));
    }

    void refreshed(const Row& row, const std::optional<Row>& fresh, std::uint64_t generation, int attempt)
    {
        if (fresh && behaviour_.isComplete(*fresh)) {
            post(*fresh, generation);
        } else if (!fresh && behaviour_.postsVanishedRows) {
            post(row, generation);
        } else if (attempt < maximumRefreshAttempts) {
            scheduleRowRefresh(fresh.value_or(row), generation, attempt + 1);
        } else if (fresh && behaviour_.isPostedIncomplete(*fresh)) {
            post(*fresh, generation);
        } else {
            behaviour_.note(fresh ? Note::incompleteRowDropped : Note::vanishedRowDropped, database_.rowID(row));
        }
    }

    void post(const Row& row, std::uint64_t generation)
    {
        // A run's rows reach the program only while the run lasts.
        if (isCurrent(generation)) {
            behaviour_.post(row);
        }
    }

    Database database_;
    Behaviour behaviour_;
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
    SerialQueue queue_;
};

} // namespace larkspire
