/*
 * Keeps the reminder list in memory and on disk in step. add(), remove() and checkDue() each build
 * a changed copy and pass it to save(), which writes the file first and only then publishes the
 * copy and re-arms the timer through schedule(). The timer and the wake events both lead back to
 * checkDue(), which marks what is due and then calls onDue. Two flags gate this: isMonitoring_
 * decides whether a timer may be armed, loadFailed_ whether anything may be written.
 */
#include "LocalReminderStore.h"

#include "Foundation/BoundedFileReader.h"
#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Foundation/PerceivedCharacters.h"
#include "Platform/SystemWakeEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcReminders, "larkspire.feature.reminders")

const QString LocalReminderStore::readFailureMessage
    = QStringLiteral("Could not read reminders. The existing file has been preserved.");
const QString LocalReminderStore::saveFailureMessage
    = QStringLiteral("Could not save reminders. Your previous reminders are unchanged.");
const QString LocalReminderStore::validationMessage
    = QStringLiteral("Use a title of 1\u2013200 characters and a future time. Maximum 500 reminders.");

namespace {

// The shortest wait schedule() arms, so a due time already past still goes through the timer and
// not straight into checkDue().
constexpr double overdueDelaySeconds = 0.1;

qsizetype pendingCount(const QList<LocalReminder>& reminders)
{
    return std::count_if(reminders.cbegin(), reminders.cend(), [](const LocalReminder& r) { return r.isPending(); });
}

} // namespace

LocalReminderStore::LocalReminderStore(QString path, Scheduler& scheduler, SystemWakeEvents& wake)
    : path_(std::move(path)), scheduler_(scheduler), wake_(wake)
{
    load();
}

LocalReminderStore::~LocalReminderStore()
{
    stop();
}

// Without a data folder the path is empty; load() then reads nothing and save() refuses every
// change.
QString LocalReminderStore::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Larkspire/Reminders.json");
}

void LocalReminderStore::load()
{
    if (path_.isEmpty()) {
        return;
    }
    // A missing file is a normal first run and leaves the store empty without an error. A file
    // that is there but was not read, or does not decode, sets loadFailed_, which makes save()
    // refuse.
    const BoundedFileReader::Result file = BoundedFileReader::read(path_, maximumFileBytes);
    if (file.outcome == BoundedFileReader::Outcome::missing) {
        return;
    }
    std::optional<QList<LocalReminder>> decoded
        = file.isRead() ? LocalReminderCoding::decode(file.contents) : std::nullopt;
    if (!decoded) {
        qCWarning(lcReminders) << "the reminders file does not read; it is kept as it is:" << privateValue(path_);
        loadFailed_ = true;
        setError(readFailureMessage);
        return;
    }
    reminders_.set(std::move(*decoded));
}

void LocalReminderStore::start()
{
    if (isMonitoring_) {
        return;
    }
    // Set before checkDue(), because schedule() arms nothing while this is false.
    isMonitoring_ = true;
    // The destructor stops the wake events and the timer cancels itself with it.
    wake_.start([this] { checkDue(scheduler_.wallNow()); });
    checkDue(scheduler_.wallNow());
}

void LocalReminderStore::stop()
{
    isMonitoring_ = false;
    timer_.cancel();
    wake_.stop();
}

bool LocalReminderStore::add(const QString& title, const QDateTime& dueAt, const QDateTime& now)
{
    const QString trimmed = title.trimmed();
    // Old notified reminders are dropped from the copy here, so they leave the file with the next
    // successful add.
    QList<LocalReminder> current = pruned(reminders(), now);
    const int characters = PerceivedCharacters::count(trimmed);
    // Only pending reminders count towards the limit: with 499 pending the new one is accepted,
    // with 500 it is refused, however many notified ones are still kept. A due time equal to now
    // is refused as well.
    if (characters < 1 || characters > maximumTitleCharacters || !dueAt.isValid() || !now.isValid() || dueAt <= now
        || pendingCount(current) >= maximumPending) {
        setError(validationMessage);
        return false;
    }
    current.append(LocalReminder {QUuid::createUuid(), trimmed, dueAt.toUTC(), false});
    // The new reminder was appended last and the sort is stable, so it lands behind those with the
    // same due time.
    std::stable_sort(current.begin(), current.end(),
        [](const LocalReminder& a, const LocalReminder& b) { return a.dueAt < b.dueAt; });
    return save(current);
}

bool LocalReminderStore::remove(const QUuid& id)
{
    QList<LocalReminder> remaining = reminders();
    remaining.removeIf([&id](const LocalReminder& reminder) { return reminder.id == id; });
    return save(remaining);
}

void LocalReminderStore::clear()
{
    // The file goes first: if it can't be removed, the throw leaves the list, the error and
    // loadFailed_ as they were.
    if (!path_.isEmpty() && QFileInfo::exists(path_)) {
        QFile file(path_);
        if (!file.remove()) {
            qCWarning(lcReminders) << "could not remove the reminders file:" << file.errorString();
            throw ClearFailure(file.errorString());
        }
    }
    reminders_.set({});
    setError(std::nullopt);
    // With the unreadable file gone there is nothing left to protect, so saving is allowed again.
    loadFailed_ = false;
    schedule();
}

void LocalReminderStore::checkDue(const QDateTime& now)
{
    QList<LocalReminder> due;
    for (const LocalReminder& reminder : reminders()) {
        if (reminder.isPending() && reminder.dueAt <= now) {
            due.append(reminder);
        }
    }
    // The timer that led here may be spent, or the clock may have moved on during sleep, so a new
    // wait is worked out even when nothing is due.
    if (due.isEmpty()) {
        schedule();
        return;
    }
    // Equal due times are ordered by id, which gives the same order on every run.
    std::sort(due.begin(), due.end(), [](const LocalReminder& a, const LocalReminder& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.idString() < b.idString();
    });
    QList<LocalReminder> updated = reminders();
    for (LocalReminder& reminder : updated) {
        const bool isDue = std::any_of(
            due.cbegin(), due.cend(), [&reminder](const LocalReminder& d) { return d.id == reminder.id; });
        if (isDue) {
            reminder.notified = true;
        }
    }
    // Saving comes before handing out, so a reminder passed to onDue is already stored as notified
    // and is not handed out again after a restart. If the save fails nothing is handed out, and
    // the reminders stay pending for a later check.
    if (!save(pruned(updated, now))) {
        return;
    }
    // Walks the separate list `due`, so a callback that changes the store does not disturb the
    // loop.
    for (const LocalReminder& reminder : due) {
        if (onDue) {
            onDue(reminder);
        }
    }
}

bool LocalReminderStore::save(const QList<LocalReminder>& reminders)
{
    // Refuses before touching the disk and leaves the error as it stands.
    if (loadFailed_) {
        return false;
    }
    const QFileInfo target(path_);
    if (path_.isEmpty() || !OwnerOnlyFiles::createFolder(target.absolutePath())
        || !OwnerOnlyFiles::writeAtomically(path_, LocalReminderCoding::encode(reminders))) {
        qCWarning(lcReminders) << "could not save the reminders to" << privateValue(path_);
        setError(saveFailureMessage);
        return false;
    }
    // Reached only after the write succeeded, so memory never runs ahead of the file.
    reminders_.set(reminders);
    setError(std::nullopt);
    schedule();
    return true;
}

void LocalReminderStore::schedule()
{
    timer_.cancel();
    if (!isMonitoring_) {
        return;
    }
    std::optional<QDateTime> next;
    for (const LocalReminder& reminder : reminders()) {
        if (reminder.isPending() && (!next || reminder.dueAt < *next)) {
            next = reminder.dueAt;
        }
    }
    if (!next) {
        return;
    }
    // A reminder due in 90 seconds gives 90.0; one overdue by 5 seconds gives -5.0, which is
    // raised to 0.1.
    const double interval
        = std::max(static_cast<double>(scheduler_.wallNow().msecsTo(*next)) / 1000.0, overdueDelaySeconds);
    timer_ = scheduler_.schedule(interval, [this] { checkDue(scheduler_.wallNow()); });
}

void LocalReminderStore::setError(std::optional<QString> message)
{
    error_.setIfChanged(std::move(message));
}

QList<LocalReminder> LocalReminderStore::pruned(const QList<LocalReminder>& reminders, const QDateTime& now)
{
    QList<LocalReminder> kept;
    kept.reserve(reminders.size());
    for (const LocalReminder& reminder : reminders) {
        // Pending reminders stay however old they are. A notified one is dropped once its due time
        // lies 604,800,000 ms or more before now.
        if (reminder.isPending()
            || reminder.dueAt.msecsTo(now) < static_cast<qint64>(notifiedRetentionSeconds * 1000)) {
            kept.append(reminder);
        }
    }
    return kept;
}

} // namespace larkspire
