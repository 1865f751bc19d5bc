#pragma once

// The program's own countdown: up to 365 days, paused, resumed, stopped and
// restarted, and a pomodoro mode whose focus and break phases follow one
// another (their lengths "timer.pomodoro.workMinutes", 1...180, default 25,
// and "timer.pomodoro.breakMinutes", 1...60, default 5, read when a phase
// starts). The remaining time always comes from the end date and the wall
// clock, so late ticks add no error and a suspend counts as time passed; a
// wait on the suspend-counting clock ends the countdown at the first moment
// after a wake when it is due. `remainingTime` is published
// once a displayed second (ten times a second in the last one). When the
// countdown reaches zero `onTimerFinished` is called, with every published
// value already final. Nothing is kept across launches. Main thread only.

#include "TimerDisplayModel.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SleepCountingTimer;
class UserDefaults;

enum class LocalTimerState { stopped, running, paused };

class LocalTimerViewModel final : public TimerDisplayModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one local timer is handed to its views")
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(double remainingTime READ remainingTimeValue NOTIFY remainingTimeChanged)
    Q_PROPERTY(double totalTime READ totalTime NOTIFY stateChanged)
public:
    enum class PomodoroPhase { work, rest };

    // `endTimer` waits for the end on a clock that keeps counting while the computer sleeps.
    LocalTimerViewModel(
        UserDefaults& defaults, Scheduler& scheduler, SleepCountingTimer& endTimer, QObject* parent = nullptr);
    ~LocalTimerViewModel() override;

    // A plain countdown; ignored when a part is negative, the total is 0 or
    // more than 31,536,000 s.
    Q_INVOKABLE void start(int hours, int minutes, int seconds);
    void startPomodoro(PomodoroPhase phase);
    void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void stop();
    // The next pomodoro phase after one ended, else the last countdown again.
    Q_INVOKABLE void restart();

    double remainingTime(const QDateTime& at) const;
    Q_INVOKABLE static QString formatTime(double seconds);

    int workMinutes() const;
    int breakMinutes() const;
    // "Focus finished", "Break finished" or "Timer finished".
    QString completionTitle() const;
    // "Start break", "Start focus" or "Restart".
    QString restartTitle() const;
    // "Focus" and "Break".
    static QString phaseName(PomodoroPhase phase);

    double totalTime() const { return totalTime_; }
    QString stateName() const;
    double remainingTimeValue() const { return remainingTime_.value(); }

    bool isPaused() const override { return state.value() == LocalTimerState::paused; }
    double totalSeconds() const override { return totalTime_; }
    double remainingSecondsNow() const override { return remainingTime(scheduler_.wallNow()); }
    QString timeTextNow() const override { return formatTime(remainingSecondsNow()); }
    void togglePauseResume() override;
    void stopTimer() override;

    Published<LocalTimerState> state {LocalTimerState::stopped, [this] {
                                          Q_EMIT stateChanged();
                                          Q_EMIT displayChanged();
                                      }};
    Published<std::optional<PomodoroPhase>> pomodoroPhase;
    Published<std::optional<PomodoroPhase>> nextPomodoroPhase;
    std::function<void()> onTimerFinished;

Q_SIGNALS:
    void stateChanged();
    void remainingTimeChanged();

protected:
    double elapsedFractionNow() const override;

private:
    void tick();
    void scheduleTick();
    // Starts the tick and the wait for the end, from `endDate_`.
    void run();
    void waitForTheEnd();
    void finish();
    int minutesSetting(const QString& key, int fallback, int highest) const;

    UserDefaults& defaults_;
    Scheduler& scheduler_;
    SleepCountingTimer& endTimer_;
    Published<double> remainingTime_ {0, [this] {
                                          Q_EMIT remainingTimeChanged();
                                          Q_EMIT displayChanged();
                                      }};
    double totalTime_ = 0;
    // When the running countdown reaches zero, on the wall clock.
    std::optional<QDateTime> endDate_;
    std::optional<double> pausedRemaining_;
    DelayedTask tick_;
};

} // namespace larkspire
