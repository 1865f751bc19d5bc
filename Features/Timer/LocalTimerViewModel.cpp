/*
 * Runs a countdown from an end date on the wall clock, with two things driving it: a short tick
 * that publishes the remaining time, and one long wait on the sleep-counting timer. Both lead to
 * tick(), which calls finish() once nothing is left. start(), startPomodoro() and restart()
 * prepare the length and then go through resume(), which sets the end date and the running state.
 * While paused, the seconds left are held in `pausedRemaining_` instead. `nextPomodoroPhase`, set
 * by finish(), decides what restart() does and which titles are offered.
 */
#include "LocalTimerViewModel.h"

#include "TimerTimeText.h"

#include "Platform/SleepCountingTimer.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

constexpr double localTimerTickInterval = 0.1;
constexpr double localTimerLongest = 31536000;

QDateTime localTimerDateAfter(const QDateTime& from, double seconds)
{
    // Rounded to the nearest millisecond, not cut off: 0.0006 s gives 1 ms.
    return from.addMSecs(static_cast<qint64>(std::llround(seconds * 1000)));
}

} // namespace

LocalTimerViewModel::LocalTimerViewModel(
    UserDefaults& defaults, Scheduler& scheduler, SleepCountingTimer& endTimer, QObject* parent)
    : TimerDisplayModel(parent), defaults_(defaults), scheduler_(scheduler), endTimer_(endTimer)
{
}

LocalTimerViewModel::~LocalTimerViewModel()
{
    // The end timer belongs to someone else and must outlive this object; its wait is dropped
    // here.
    endTimer_.cancel();
}

void LocalTimerViewModel::start(int hours, int minutes, int seconds)
{
    if (hours < 0 || minutes < 0 || seconds < 0) {
        return;
    }
    // Added up as double, since 1,000,000 hours times 3600 would already overflow a 32-bit int.
    const double total = static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60 + seconds;
    if (!(total > 0) || total > localTimerLongest) {
        return;
    }
    pomodoroPhase.set(std::nullopt);
    nextPomodoroPhase.set(std::nullopt);
    totalTime_ = total;
    // resume() takes its length from these values, so the new total must be in place and any old
    // paused remainder gone before it is called.
    remainingTime_.set(total);
    pausedRemaining_.reset();
    endDate_ = localTimerDateAfter(scheduler_.wallNow(), total);
    resume();
}

void LocalTimerViewModel::startPomodoro(PomodoroPhase phase)
{
    start(0, phase == PomodoroPhase::rest ? breakMinutes() : workMinutes(), 0);
    // Set only after start(), which clears both phases. The minutes are at least 1, so start()
    // does not refuse them.
    pomodoroPhase.set(phase);
}

void LocalTimerViewModel::resume()
{
    // After stop() or a finished countdown both values are empty or zero, so there is nothing to
    // resume.
    if (!(remainingTime_.value() > 0) && !(pausedRemaining_.value_or(0) > 0)) {
        return;
    }
    endDate_ = localTimerDateAfter(scheduler_.wallNow(), pausedRemaining_.value_or(remainingTime_.value()));
    pausedRemaining_.reset();
    // Must come before run(): with the paused remainder just cleared, remainingTime() gives the
    // wait its real length only in the running state.
    state.set(LocalTimerState::running);
    run();
}

void LocalTimerViewModel::run()
{
    scheduleTick();
    waitForTheEnd();
}

void LocalTimerViewModel::waitForTheEnd()
{
    endTimer_.start(remainingTime(scheduler_.wallNow()), [weak = QPointer(this)] {
        LocalTimerViewModel* const self = weak.data();
        if (self == nullptr) {
            return;
        }
        self->tick();
        // Ended early, the wall clock set back meanwhile: waited for again (if the tick left it alive).
        if (weak && self->state.value() == LocalTimerState::running) {
            self->waitForTheEnd();
        }
    });
}

void LocalTimerViewModel::pause()
{
    state.set(LocalTimerState::paused);
    tick_.cancel();
    endTimer_.cancel();
    if (endDate_) {
        // Measured from the end date, because the published value can lag by up to a displayed
        // second. With the end 12.3 s ahead, 12300 ms gives 12.3; an end already past gives 0.
        pausedRemaining_ = std::max(static_cast<double>(scheduler_.wallNow().msecsTo(*endDate_)) / 1000, 0.0);
    }
    remainingTime_.set(pausedRemaining_.value_or(0));
}

void LocalTimerViewModel::stop()
{
    // `totalTime_` is left alone, so restart() can run the same length again, now as a plain
    // countdown because both phases are cleared.
    pomodoroPhase.set(std::nullopt);
    nextPomodoroPhase.set(std::nullopt);
    state.set(LocalTimerState::stopped);
    tick_.cancel();
    endTimer_.cancel();
    remainingTime_.set(0);
    endDate_.reset();
    pausedRemaining_.reset();
}

void LocalTimerViewModel::restart()
{
    if (const std::optional<PomodoroPhase> next = nextPomodoroPhase.value()) {
        startPomodoro(*next);
        return;
    }
    // Zero until a first countdown has been accepted; restart() then does nothing.
    if (totalTime_ > 0) {
        remainingTime_.set(totalTime_);
        pausedRemaining_.reset();
        endDate_ = localTimerDateAfter(scheduler_.wallNow(), totalTime_);
        resume();
    }
}

void LocalTimerViewModel::scheduleTick()
{
    // One call per schedule; tick() asks for the next one while time remains.
    tick_ = scheduler_.schedule(localTimerTickInterval, [weak = QPointer(this)] {
        if (weak) {
            weak->tick();
        }
    });
}

void LocalTimerViewModel::tick()
{
    if (state.value() != LocalTimerState::running) {
        return;
    }
    const double remaining = remainingTime(scheduler_.wallNow());
    if (remaining <= 0) {
        finish();
        return;
    }
    // Compares displayed seconds, rounded up. With 90 published, 89.9 left still shows 90 and is
    // held back, while 88.97 shows 89 and is published.
    if (remaining < 1 || std::ceil(remaining) != std::ceil(remainingTime_.value())) {
        remainingTime_.set(remaining);
    }
    scheduleTick();
}

void LocalTimerViewModel::finish()
{
    remainingTime_.set(0);
    // Copied before the phase is cleared, as the next phase is derived from it.
    const std::optional<PomodoroPhase> finished = pomodoroPhase.value();
    tick_.cancel();
    endTimer_.cancel();
    endDate_.reset();
    pausedRemaining_.reset();
    pomodoroPhase.set(std::nullopt);
    if (finished) {
        nextPomodoroPhase.set(*finished == PomodoroPhase::work ? PomodoroPhase::rest : PomodoroPhase::work);
    } else {
        nextPomodoroPhase.set(std::nullopt);
    }
    // Set after the phases, so a listener that sees stopped already finds the next one. The
    // callback comes last because it may start a new countdown or destroy this object; no member
    // is touched after it.
    state.set(LocalTimerState::stopped);
    if (onTimerFinished) {
        onTimerFinished();
    }
}

double LocalTimerViewModel::remainingTime(const QDateTime& at) const
{
    switch (state.value()) {
    case LocalTimerState::stopped:
        return 0;
    case LocalTimerState::running:
        // `at` matters only here. With the end at 12:00:10, 12:00:07.5 gives 2500 ms, so 2.5; a
        // moment past the end gives 0.
        return endDate_ ? std::max(static_cast<double>(at.msecsTo(*endDate_)) / 1000, 0.0) : 0;
    case LocalTimerState::paused:
        break;
    }
    return pausedRemaining_.value_or(0);
}

QString LocalTimerViewModel::formatTime(double seconds)
{
    return TimerTimeText::local(seconds);
}

int LocalTimerViewModel::minutesSetting(const QString& key, int fallback, int highest) const
{
    const QVariant stored = defaults_.value(key);
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers are pulled into range, other types take the fallback: for the work length 0
        // becomes 1 and 500 becomes 180, but the string "30" gives 25.
        return static_cast<int>(std::clamp<qint64>(stored.toLongLong(), 1, highest));
    default:
        return fallback;
    }
}

int LocalTimerViewModel::workMinutes() const
{
    return minutesSetting(QStringLiteral("timer.pomodoro.workMinutes"), 25, 180);
}

int LocalTimerViewModel::breakMinutes() const
{
    return minutesSetting(QStringLiteral("timer.pomodoro.breakMinutes"), 5, 60);
}

QString LocalTimerViewModel::completionTitle() const
{
    // Told from the phase to come: if a break is next, focus has just ended. The answer holds only
    // until the next start() or stop() clears it.
    const std::optional<PomodoroPhase> next = nextPomodoroPhase.value();
    if (!next) {
        return QStringLiteral("Timer finished");
    }
    return *next == PomodoroPhase::rest ? QStringLiteral("Focus finished") : QStringLiteral("Break finished");
}

QString LocalTimerViewModel::restartTitle() const
{
    // Reads the same value as restart(), so the label matches what the button will do.
    const std::optional<PomodoroPhase> next = nextPomodoroPhase.value();
    if (!next) {
        return QStringLiteral("Restart");
    }
    return *next == PomodoroPhase::rest ? QStringLiteral("Start break") : QStringLiteral("Start focus");
}

QString LocalTimerViewModel::phaseName(PomodoroPhase phase)
{
    return phase == PomodoroPhase::work ? QStringLiteral("Focus") : QStringLiteral("Break");
}

QString LocalTimerViewModel::stateName() const
{
    switch (state.value()) {
    case LocalTimerState::stopped:
        return QStringLiteral("stopped");
    case LocalTimerState::running:
        return QStringLiteral("running");
    case LocalTimerState::paused:
        break;
    }
    return QStringLiteral("paused");
}

void LocalTimerViewModel::togglePauseResume()
{
    if (state.value() == LocalTimerState::paused) {
        resume();
    } else {
        pause();
    }
    Q_EMIT controlFinished(true);
}

void LocalTimerViewModel::stopTimer()
{
    stop();
    Q_EMIT controlFinished(true);
}

double LocalTimerViewModel::elapsedFractionNow() const
{
    if (!(totalTime_ > 0)) {
        return 0;
    }
    // With 1500 s in total and 375 left this is 0.75. A wall clock set back can leave more than
    // the total, which the clamp turns into 0.
    return std::clamp(1 - remainingSecondsNow() / totalTime_, 0.0, 1.0);
}

} // namespace larkspire
