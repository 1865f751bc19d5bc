/*
 * Keeps the usage summary of one agent: `refresh` decides whether to read, hands a copy of the
 * reader to a pool thread and posts the result back to the main thread, where the model's state
 * changes. A generation number, raised by each started read and each switch of agent, tells a
 * current result from a stale one. The text and chart methods work out their values from the last
 * summary on each call.
 */
#include "AIUsageViewModel.h"

#include "Features/CodingAgents/UtilityPriority.h"
#include "Foundation/MainThread.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

namespace larkspire {

AIUsageViewModel::AIUsageViewModel(AIUsageReader reader, UserDefaults& defaults, QObject* parent)
    : QObject(parent), reader_(std::move(reader)), defaults_(defaults), pool_(std::make_unique<QThreadPool>())
{
    pool_->setMaxThreadCount(2);
    const QVariant stored = defaults_.value(toolKey());
    // Anything but "claudeCode", a missing setting included, selects Codex.
    tool_ = stored.toString() == u"claudeCode" ? AIUsageTool::claudeCode : AIUsageTool::codex;
    isInstalled_ = reader_.isInstalled(tool_);
}

AIUsageViewModel::~AIUsageViewModel()
{
    // A quit does not wait for a read: it stops within a line of a log, and
    // its result finds nothing to apply.
    reads_.request_stop();
    pool_->waitForDone();
}

void AIUsageViewModel::refresh(bool force, const QDateTime& now, std::function<void()> done)
{
    const auto finish = [&done] {
        if (done) {
            done();
        }
    };
    if (isLoading_) {
        return finish();
    }
    // An unforced call 299,999 ms after the last start returns here; at 300,000 ms it goes on.
    if (!force && lastRead_.isValid() && lastRead_.msecsTo(now) < qint64(throttleSeconds * 1000)) {
        return finish();
    }
    setInstalled(reader_.isInstalled(tool_));
    if (!isInstalled_) {
        // No read starts on this path, so `lastRead_` stays as it was and no new throttle period
        // begins.
        setSummary({});
        report();
        return finish();
    }
    lastRead_ = now;
    setLoading(true);
    const quint64 generation = ++readGeneration_;
    const AIUsageTool agent = tool_;
    // The task works on its own copies and touches no member of the model, which may be gone
    // before the posted call runs; `guard` is looked at only there, on the main thread.
    pool_->start([reader = reader_, agent, generation, stop = reads_.get_token(), guard = QPointer(this),
                     done = std::move(done)] {
        UtilityPriority::applyToCurrentThread();
        AIUsageSummary result = reader.summary(agent, windowDays, stop);
        const bool stopped = stop.stop_requested();
        postToMainThread(nullptr, [guard, agent, generation, stopped, result = std::move(result), done] {
            AIUsageViewModel* model = guard.data();
            // Comparing the agent is not enough: a Codex read of generation 1, followed by a
            // switch to Claude Code and back, finds the same agent but generation 3. A dropped
            // result leaves `isLoading_` alone, as the flag may by then belong to a newer read.
            if (model && !stopped && model->tool_ == agent && model->readGeneration_ == generation) {
                model->setLoading(false);
                model->setSummary(result);
                model->report();
            }
            if (done) {
                done();
            }
        });
    });
}

void AIUsageViewModel::select(AIUsageTool tool)
{
    if (tool == tool_) {
        return;
    }
    tool_ = tool;
    ++readGeneration_;
    reads_.request_stop();
    // A stop request cannot be taken back, so with the old source the next read would stop at
    // once.
    reads_ = std::stop_source();
    Q_EMIT toolChanged();
    // Lets the next `refresh` pass its loading check while the old read is still stopping.
    setLoading(false);
    defaults_.setValue(toolKey(), AIUsageTools::rawValue(tool));
    setSummary({});
    setInstalled(reader_.isInstalled(tool));
    lastRead_ = QDateTime();
    report();
}

QString AIUsageViewModel::compact(qint64 count)
{
    if (count < 1000) {
        return QString::number(count);
    }
    // Not through the C library: once the locale is set it writes "12,3K" in German.
    if (count < 1000000) {
        return QString::asprintf("%.1fK", static_cast<double>(count) / 1000.0);
    }
    // There is no larger unit: 2,500,000,000 gives "2500.00M".
    return QString::asprintf("%.2fM", static_cast<double>(count) / 1000000.0);
}

QString AIUsageViewModel::finePrint() const
{
    QString text = QStringLiteral("Best-effort estimate read from local session logs on this computer. Larkspire never "
                                  "modifies them, and these numbers may differ from your provider's billing.");
    if (isPartial()) {
        text += QStringLiteral("\n\n%1 unreadable and %2 capped log files were excluded, so this total is incomplete.")
                    .arg(summary_.skippedFiles)
                    .arg(summary_.omittedFiles);
    }
    return text;
}

void AIUsageViewModel::refreshNow(bool force)
{
    refresh(force, QDateTime::currentDateTimeUtc());
}

void AIUsageViewModel::choose(const QString& tool)
{
    select(tool == u"claudeCode" ? AIUsageTool::claudeCode : AIUsageTool::codex);
    refreshNow(true);
}

QString AIUsageViewModel::todayText() const
{
    const auto today = summary_.day(QDateTime::currentDateTimeUtc(), reader_.zone());
    return today ? compact(today->tokens()) : QString();
}

QVariantList AIUsageViewModel::dailyValues() const
{
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(reader_.zone()).date();
    QVariantList values;
    // Walks the dates from 29 days ago to today instead of the entries, since a day without usage
    // has no entry; it becomes 0 here.
    for (int offset = -(windowDays - 1); offset <= 0; ++offset) {
        const QDate date = today.addDays(offset);
        qint64 value = 0;
        for (const AIUsageDay& entry : summary_.days) {
            if (entry.day.toTimeZone(reader_.zone()).date() == date) {
                value = entry.tokens();
                break;
            }
        }
        values.append(static_cast<double>(value));
    }
    return values;
}

void AIUsageViewModel::setSummary(AIUsageSummary summary)
{
    summary_ = std::move(summary);
    Q_EMIT summaryChanged();
}

void AIUsageViewModel::setLoading(bool loading)
{
    if (isLoading_ != loading) {
        isLoading_ = loading;
        Q_EMIT isLoadingChanged();
    }
}

void AIUsageViewModel::setInstalled(bool installed)
{
    if (isInstalled_ != installed) {
        isInstalled_ = installed;
        Q_EMIT isInstalledChanged();
    }
}

void AIUsageViewModel::report()
{
    if (onUpdate_) {
        onUpdate_(tool_, summary_);
    }
}

} // namespace larkspire
