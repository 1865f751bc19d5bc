#include "MailDatabaseWatcher.h"

#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/SerialQueueResult.h"

#include <QPointer>

namespace larkspire {

LARKSPIRE_LOGGER(lcMailWatcher, "larkspire.feature.mail")

MailDatabaseWatcher::MailDatabaseWatcher(
    std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler, QObject* parent)
    : QObject(parent), reader_(std::move(reader)), scheduler_(scheduler)
{
}

MailDatabaseWatcher::~MailDatabaseWatcher()
{
    stopMonitoring();
}

template <typename Result>
void MailDatabaseWatcher::readOnQueue(
    std::uint64_t generation, std::function<Result(const MailDatabaseReader&)> read, std::function<void(Result)> done)
{
    runThenOnMainThread<Result>(
        queue_, this, [reader = reader_, read = std::move(read)] { return read(*reader); },
        [this, generation, done = std::move(done)](Result result) {
            if (isCurrent(generation)) {
                done(std::move(result));
            }
        });
}

bool MailDatabaseWatcher::isCurrent(std::uint64_t generation) const
{
    return isMonitoring_ && monitoringGeneration_.isCurrent(generation);
}

void MailDatabaseWatcher::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    const std::uint64_t generation = monitoringGeneration_.advance();
    isMonitoring_ = true;
    readOnQueue<std::optional<qint64>>(
        generation, [](const MailDatabaseReader& reader) { return reader.latestRowID(); },
        [this, generation](std::optional<qint64> latest) {
            if (!latest) {
                qCWarning(lcMailWatcher) << "Could not read latest Mail RowID";
                isMonitoring_ = false;
                return;
            }
            lastRowID_ = *latest;
            startWatchingWriteAheadLog(generation);
        });
}

void MailDatabaseWatcher::stopMonitoring()
{
    monitoringGeneration_.advance();
    isMonitoring_ = false;
    isReading_ = false;
    isReadRequested_ = false;
    debounce_.cancel();
    pending_.clear();
    source_.reset();
}

void MailDatabaseWatcher::startWatchingWriteAheadLog(std::uint64_t generation)
{
    if (!isCurrent(generation) || source_) {
        return;
    }
    const std::optional<QString> database = reader_->databasePath();
    if (!database) {
        qCWarning(lcMailWatcher) << "Mail database was not found";
        scheduleRestart(generation);
        return;
    }
    std::unique_ptr<WriteAheadLogWatch> source = WriteAheadLogWatch::watch(*database);
    if (!source) {
        qCWarning(lcMailWatcher) << "Could not open Mail database WAL file";
        scheduleRestart(generation);
        return;
    }
    connect(source.get(), &WriteAheadLogWatch::written, this, [this, generation] { scheduleDatabaseRead(generation); });
    connect(source.get(), &WriteAheadLogWatch::replaced, this, [this, generation] { restartMonitoring(generation); });
    source_ = std::move(source);
    qCInfo(lcMailWatcher) << "Started watching Mail database WAL file";
}

void MailDatabaseWatcher::restartMonitoring(std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    // The watch is the sender of this very call: it goes once the call is over.
    source_.release()->deleteLater();
    scheduleRestart(generation);
}

void MailDatabaseWatcher::scheduleRestart(std::uint64_t generation)
{
    pending_.push_back(scheduler_.schedule(restartSeconds, [weak = QPointer(this), generation] {
        if (weak) {
            weak->startWatchingWriteAheadLog(generation);
        }
    }));
}

void MailDatabaseWatcher::scheduleDatabaseRead(std::uint64_t generation)
{
    debounce_ = scheduler_.schedule(debounceSeconds, [weak = QPointer(this), generation] {
        if (weak && weak->isCurrent(generation)) {
            weak->readNewMessages(generation);
        }
    });
}

void MailDatabaseWatcher::readNewMessages(std::uint64_t generation)
{
    // One read at a time: a change during a read is read after it, from the position it reached.
    if (isReading_) {
        isReadRequested_ = true;
        return;
    }
    isReading_ = true;
    readOnQueue<QList<MailMessage>>(
        generation, [after = lastRowID_](const MailDatabaseReader& reader) { return reader.messages(after); },
        [this, generation](QList<MailMessage> messages) {
            isReading_ = false;
            handleNewMessages(generation, messages);
            if (std::exchange(isReadRequested_, false)) {
                readNewMessages(generation);
            }
        });
}

void MailDatabaseWatcher::handleNewMessages(std::uint64_t generation, const QList<MailMessage>& messages)
{
    if (messages.isEmpty()) {
        return;
    }
    lastRowID_ = messages.constLast().rowID;
    for (const MailMessage& message : messages) {
        if (message.summary && !message.summary->isEmpty()) {
            post(message, generation);
        } else {
            scheduleMessageRefresh(message, generation, 1);
        }
    }
}

void MailDatabaseWatcher::scheduleMessageRefresh(const MailMessage& message, std::uint64_t generation, int attempt)
{
    std::erase_if(pending_, [](const DelayedTask& task) { return !task.isPending(); });
    pending_.push_back(scheduler_.schedule(refreshSeconds, [weak = QPointer(this), message, generation, attempt] {
        if (!weak || !weak->isCurrent(generation)) {
            return;
        }
        weak->readOnQueue<std::optional<MailMessage>>(
            generation, [rowID = message.rowID](const MailDatabaseReader& reader) { return reader.message(rowID); },
            [weak, message, generation, attempt](std::optional<MailMessage> fresh) {
                if (!fresh) {
                    weak->post(message, generation);
                } else if ((!fresh->summary || fresh->summary->isEmpty()) && attempt < maximumRefreshAttempts) {
                    weak->scheduleMessageRefresh(*fresh, generation, attempt + 1);
                } else {
                    weak->post(*fresh, generation);
                }
            });
    }));
}

void MailDatabaseWatcher::post(const MailMessage& message, std::uint64_t generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    NotificationCenter::defaultCenter().post(
        mailDatabaseDidReceiveMessage, nullptr, {{QStringLiteral("message"), QVariant::fromValue(message)}});
}

} // namespace larkspire
