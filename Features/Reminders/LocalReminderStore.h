#pragma once

// The user's local reminders, kept in one JSON file (LocalReminderCoding),
// with one timer for the earliest pending due time. While it monitors, the
// reminders that fall due (by that timer, at start() and after every wake
// from sleep) are marked notified, saved, and then handed to `onDue` one by
// one, earliest first. Notified reminders are dropped a week after their due
// time. A file that exists but does not read is never overwritten: every save
// is refused until clear() removes it. Main thread only.

#include "LocalReminder.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace larkspire {

class SystemWakeEvents;

class LocalReminderStore final : public MonitoredFeature {
public:
    // clear() could not remove the file.
    class ClearFailure : public std::exception {
    public:
        explicit ClearFailure(QString reason) : reason_(std::move(reason)) { }
        const QString& reason() const { return reason_; }
        const char* what() const noexcept override { return "the reminders file could not be removed"; }

    private:
        QString reason_;
    };

    static constexpr int maximumPending = 500;
    static constexpr int maximumTitleCharacters = 200;
    static constexpr double notifiedRetentionSeconds = 604'800;
    // Far above 500 pending reminders of 200 characters and a week of notified ones.
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;

    static const QString readFailureMessage;
    static const QString saveFailureMessage;
    static const QString validationMessage;

    // Loads `path`; arms nothing until start().
    LocalReminderStore(QString path, Scheduler& scheduler, SystemWakeEvents& wake);
    ~LocalReminderStore() override;

    // "Larkspire/Reminders.json" in the user's data folder.
    static QString defaultPath();

    void start();
    void stop();
    void startMonitoring() override { start(); }
    void stopMonitoring() override { stop(); }
    bool isMonitoring() const { return isMonitoring_; }

    // True when the new reminder was saved.
    bool add(const QString& title, const QDateTime& dueAt, const QDateTime& now);
    // True when the list without `id` was saved, also when none had that id.
    bool remove(const QUuid& id);
    // Removes the file and empties the store; throws ClearFailure when the file stays.
    void clear();
    void checkDue(const QDateTime& now);

    const QList<LocalReminder>& reminders() const { return reminders_.value(); }
    const std::optional<QString>& error() const { return error_.value(); }
    Published<QList<LocalReminder>>& remindersPublisher() { return reminders_; }
    Published<std::optional<QString>>& errorPublisher() { return error_; }
    const QString& path() const { return path_; }
    // Whether a wait for the next due time is armed.
    bool hasTimer() const { return timer_.isPending(); }

    std::function<void(const LocalReminder&)> onDue;

private:
    void load();
    bool save(const QList<LocalReminder>& reminders);
    void schedule();
    void setError(std::optional<QString> message);
    static QList<LocalReminder> pruned(const QList<LocalReminder>& reminders, const QDateTime& now);

    QString path_;
    Scheduler& scheduler_;
    SystemWakeEvents& wake_;
    Published<QList<LocalReminder>> reminders_;
    Published<std::optional<QString>> error_;
    DelayedTask timer_;
    bool isMonitoring_ = false;
    bool loadFailed_ = false;
};

} // namespace larkspire
