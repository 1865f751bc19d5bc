#pragma once

// Shows the local timer as "clock.localTimer" while it runs or is paused
// (unless a Clock app timer runs unpaused) and hides it when it stops. When
// the countdown ends it starts the chosen alert on repeat (only silencing a
// playing one while the sound is off) and shows "clock.timerFinished" until
// the user closes it or restarts the timer; both stop the sound first, also
// when the restart is chosen on the timer's Smart suggestion. Main thread only.

#include "LocalTimerViewModel.h"

#include <QObject>

namespace larkspire {

class NotchViewModel;
class SettingsViewModel;
class TimerSoundPlayer;
class TimerViewModel;

class NotchLocalTimerEventsHandler final : public QObject {
    Q_OBJECT
public:
    NotchLocalTimerEventsHandler(NotchViewModel& notchViewModel, LocalTimerViewModel& localTimerViewModel,
        TimerViewModel& timerViewModel, SettingsViewModel& settingsViewModel, TimerSoundPlayer& timerSoundPlayer,
        QObject* parent = nullptr);
    ~NotchLocalTimerEventsHandler() override;

    void handleLocalTimerStateChanged(LocalTimerState state);
    void handleLocalTimerFinished();
    // Stops the alert, closes "clock.timerFinished" and counts down again.
    void restartFinishedTimer();

private:
    void closeFinishedTimer();

    NotchViewModel& notchViewModel_;
    LocalTimerViewModel& localTimerViewModel_;
    TimerViewModel& timerViewModel_;
    SettingsViewModel& settingsViewModel_;
    TimerSoundPlayer& timerSoundPlayer_;
};

} // namespace larkspire
