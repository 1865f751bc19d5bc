/*
 * Fronts a worker object that lives on a thread of its own: starts and stops are queued to it,
 * while state() and the destructor block until it has answered. Snapshots come back through
 * deliver, stamped with the callback generation, and a snapshot whose stamp is no longer current
 * is dropped on the main thread.
 */
#include "ClockTimerMonitor.h"

#include "ClockTimerMonitorCore.h"

#include "Foundation/MainThread.h"

#include <QThread>

namespace larkspire {

ClockTimerMonitor::ClockTimerMonitor(Configuration configuration) : thread_(std::make_unique<QThread>())
{
    thread_->setObjectName(QStringLiteral("com.larkspire.clock-timer-monitor"));
    core_ = new ClockTimerMonitorCore(*this, std::move(configuration));
    // Moved before the thread starts; start() is queued, so the timers and the process it makes
    // belong to that thread.
    core_->moveToThread(thread_.get());
    thread_->start(QThread::HighPriority);
}

ClockTimerMonitor::~ClockTimerMonitor()
{
    // Renewed before the worker is asked, so deliveries already under way are void at once.
    renewCallbackGeneration();
    // Teardown on the queue: its Qt objects die on their thread.
    QMetaObject::invokeMethod(
        core_,
        [core = core_] {
            core->finish();
            delete core;
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void ClockTimerMonitor::setOnSnapshotChange(SnapshotHandler handler)
{
    onSnapshotChange_ = std::move(handler);
}

void ClockTimerMonitor::startMonitoring()
{
    renewCallbackGeneration();
    QMetaObject::invokeMethod(core_, [core = core_] { core->start(); }, Qt::QueuedConnection);
}

void ClockTimerMonitor::stopMonitoring()
{
    renewCallbackGeneration();
    QMetaObject::invokeMethod(core_, [core = core_] { core->stop(); }, Qt::QueuedConnection);
}

ClockTimerMonitor::State ClockTimerMonitor::state() const
{
    // Blocking: called on the monitor's own thread, this would wait for itself forever.
    State current;
    QMetaObject::invokeMethod(
        core_, [core = core_, &current] { current = core->state(); }, Qt::BlockingQueuedConnection);
    return current;
}

void ClockTimerMonitor::renewCallbackGeneration(const std::optional<QUuid>& generation)
{
    const std::lock_guard guard(callbackGenerationLock_);
    callbackGeneration_ = generation.value_or(QUuid::createUuid());
}

QUuid ClockTimerMonitor::callbackGeneration() const
{
    const std::lock_guard guard(callbackGenerationLock_);
    return callbackGeneration_;
}

void ClockTimerMonitor::deliver(const std::optional<ClockTimerSnapshot>& snapshot)
{
    const QUuid generation = callbackGeneration();
    postToMainThread(&mainContext_, [this, generation, snapshot] {
        // Compared again here, since a start or stop may have come between posting and running.
        if (callbackGeneration() == generation && onSnapshotChange_) {
            onSnapshotChange_(snapshot);
        }
    });
}

} // namespace larkspire
