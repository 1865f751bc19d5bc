#include "MessagesDatabaseWatcher.h"

#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/SerialQueueResult.h"

#include <QPointer>

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesWatcher, "larkspire.feature.messages")

namespace {

struct MessagesRead {
    std::optional<qint64> latest;
    std::optional<QList<MessagesMessage>> messages;
};

} // namespace

MessagesDatabaseWatcher::MessagesDatabaseWatcher(
    std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler, QObject* parent)
    : QObject(parent), reader_(std::move(reader)), scheduler_(scheduler)
{
}

MessagesDatabaseWatcher::~MessagesDatabaseWatcher()
{
    stopMonitoring();
}

bool MessagesDatabaseWatcher::isComplete(const MessagesMessage& message)
{
    return !message.parts.isEmpty() && std::all_of(message.parts.cbegin(), message.parts.cend(), [](const auto& part) {
        const auto* attachment = std::get_if<MessagesAttachment>(&part);
        return attachment == nullptr || attachment->fileURL.has_value();
    });
}

template <typename Result>
void MessagesDatabaseWatcher::readOnQueue(std::uint64_t generation,
    std::function<Result(const MessagesDatabaseReader&)> read, std::function<void(Result)> done)
{
    runThenOnMainThread<Result>(
        queue_, this, [reader = reader_, read = std::move(read)] { return read(*reader); },
        [this, generation, done = std::move(done)](Result result) {
            if (isCurrent(generation)) {
                done(std::move(result));
            }
        });
}

bool MessagesDatabaseWatcher::isCurrent(std::uint64_t generation) const
{
    return isMonitoring_ && monitoringGeneration_.isCurrent(generation);
}

void MessagesDatabaseWatcher::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    const std::uint64_t generation = monitoringGeneration_.advance();
    isMonitoring_ = true;
    readOnQueue<std::optional<qint64>>(
        generation, [](const MessagesDatabaseReader& reader) { return reader.latestRowID(); },
        [this, generation](std::optional<qint64> latest) {
            if (!latest) {
                qCWarning(lcMessagesWatcher) << "Could not initialize Messages RowID checkpoint";
                isMonitoring_ = false;
                return;
            }
            lastRowID_ = *latest;
            monitoringStartedAt_ = scheduler_.wallNow();
            startWatchingWriteAheadLog(generation);
            qCInfo(lcMessagesWatcher) << "Started monitoring Messages database";
        });
}

void MessagesDatabaseWatcher::stopMonitoring()
{
    monitoringGeneration_.advance();
    if (isMonitoring_) {
        qCInfo(lcMessagesWatcher) << "Stopped monitoring Messages database";
    }
    isMonitoring_ = false;
    isReading_ = false;
    isReadRequested_ = false;
    monitoringStartedAt_ = QDateTime();
    debounce_.cancel();
    pending_.clear();
    source_.reset();
}

void MessagesDatabaseWatcher::startWatchingWriteAheadLog(std::uint64_t generation)
{
    if (!isCurrent(generation) || source_) {
        return;
    }
    const std::optional<QString> database = reader_->databasePath();
    if (!database) {
        qCWarning(lcMessagesWatcher) << "Messages database was not found";
        return;
    }
    std::unique_ptr<WriteAheadLogWatch> source = WriteAheadLogWatch::watch(*database);
    if (!source) {
        scheduleWatcherRestart(generation);
        return;
    }
    connect(source.get(), &WriteAheadLogWatch::written, this, [this, generation] { scheduleDatabaseRead(generation); });
    connect(source.get(), &WriteAheadLogWatch::replaced, this, [this, generation] {
        if (isCurrent(generation)) {
            // The watch is the sender of this very call: it goes once the call is over.
            source_.release()->deleteLater();
            scheduleWatcherRestart(generation);
        }
    });
    source_ = std::move(source);
    // Whatever came while there was no watch.
    readNewMessages(generation);
}

void MessagesDatabaseWatcher::scheduleWatcherRestart(std::uint64_t generation)
{
    std::erase_if(pending_, [](const DelayedTask& task) { return !task.isPending(); });
    pending_.push_back(scheduler_.schedule(restartSeconds, [weak = QPointer(this), generation] {
        if (weak) {
            weak->startWatchingWriteAheadLog(generation);
        }
    }));
}

void MessagesDatabaseWatcher::scheduleDatabaseRead(std::uint64_t generation)
{
    debounce_ = scheduler_.schedule(debounceSeconds, [weak = QPointer(this), generation] {
        if (weak && weak->isCurrent(generation)) {
            weak->readNewMessages(generation);
        }
    });
}

void MessagesDatabaseWatcher::readNewMessages(std::uint64_t generation)
{
    if (isReading_) {
        isReadRequested_ = true;
        return;
    }
    isReading_ = true;
    readOnQueue<MessagesRead>(
        generation,
        [after = lastRowID_](const MessagesDatabaseReader& reader) {
            MessagesRead read {reader.latestRowID(), std::nullopt};
            if (read.latest && *read.latest > after) {
                read.messages = reader.messages(after);
            }
            return read;
        },
        [this, generation](MessagesRead read) {
            isReading_ = false;
            if (read.latest && *read.latest > lastRowID_) {
                if (read.messages) {
                    handleNewMessages(generation, *read.latest, *read.messages);
                } else {
                    qCWarning(lcMessagesWatcher) << "Could not read new Messages rows";
                }
            }
            if (std::exchange(isReadRequested_, false)) {
                readNewMessages(generation);
            }
        });
}

void MessagesDatabaseWatcher::handleNewMessages(
    std::uint64_t generation, qint64 latest, const QList<MessagesMessage>& messages)
{
    // Past the incoming rows the query leaves out (reactions, system items) too.
    lastRowID_ = std::max(latest, messages.isEmpty() ? lastRowID_ : messages.constLast().rowID);
    for (const MessagesMessage& message : messages) {
        if (message.receivedDate < monitoringStartedAt_) {
            qCDebug(lcMessagesWatcher) << "Ignoring Messages row received before monitoring started";
        } else if (isComplete(message)) {
            post(message, generation);
        } else {
            scheduleMessageRefresh(message.rowID, generation, 1);
        }
    }
}

void MessagesDatabaseWatcher::scheduleMessageRefresh(qint64 rowID, std::uint64_t generation, int attempt)
{
    std::erase_if(pending_, [](const DelayedTask& task) { return !task.isPending(); });
    pending_.push_back(scheduler_.schedule(refreshSeconds, [weak = QPointer(this), rowID, generation, attempt] {
        if (!weak || !weak->isCurrent(generation)) {
            return;
        }
        weak->readOnQueue<std::optional<MessagesMessage>>(
            generation, [rowID](const MessagesDatabaseReader& reader) { return reader.message(rowID); },
            [weak, rowID, generation, attempt](std::optional<MessagesMessage> message) {
                const bool isLast = attempt >= maximumRefreshAttempts;
                if (message && (isComplete(*message) || (isLast && !message->parts.isEmpty()))) {
                    weak->post(*message, generation);
                } else if (!isLast) {
                    weak->scheduleMessageRefresh(rowID, generation, attempt + 1);
                } else if (message) {
                    qCInfo(lcMessagesWatcher) << "Ignoring incomplete Messages row" << rowID;
                } else {
                    qCInfo(lcMessagesWatcher) << "Ignoring unavailable Messages row" << rowID;
                }
            });
    }));
}

void MessagesDatabaseWatcher::post(const MessagesMessage& message, std::uint64_t generation)
{
    // A run's messages reach the program only while the run lasts.
    if (!isCurrent(generation)) {
        return;
    }
    NotificationCenter::defaultCenter().post(
        messagesDatabaseDidReceiveMessage, nullptr, {{QStringLiteral("message"), QVariant::fromValue(message)}});
}

} // namespace larkspire
