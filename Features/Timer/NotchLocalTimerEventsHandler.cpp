/*
 * Turns the local countdown's events into notch content and sound. A state change shows or hides
 * the countdown itself, and the end of a countdown plays the sound and shows separate finished
 * content with close and restart actions. The view models, the sound player and the notch are held
 * by reference and must outlive the handler.
 */
#include "NotchLocalTimerEventsHandler.h"

#include "TimerFinishedNotchContent.h"
#include "TimerNotchContent.h"
#include "TimerSoundPlayer.h"
#include "TimerViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QPointer>

namespace larkspire {

NotchLocalTimerEventsHandler::NotchLocalTimerEventsHandler(NotchViewModel& notchViewModel,
    LocalTimerViewModel& localTimerViewModel, TimerViewModel& timerViewModel, SettingsViewModel& settingsViewModel,
    TimerSoundPlayer& timerSoundPlayer, QObject* parent)
    : QObject(parent),
      notchViewModel_(notchViewModel),
      localTimerViewModel_(localTimerViewModel),
      timerViewModel_(timerViewModel),
      settingsViewModel_(settingsViewModel),
      timerSoundPlayer_(timerSoundPlayer)
{
    // Takes the model's single callback slot, replacing any earlier callback. The destructor
    // empties it again, so it needs the model still alive.
    localTimerViewModel_.onTimerFinished = [weak = QPointer(this)] {
        if (weak) {
            weak->handleLocalTimerFinished();
        }
    };
}

NotchLocalTimerEventsHandler::~NotchLocalTimerEventsHandler()
{
    localTimerViewModel_.onTimerFinished = {};
}

void NotchLocalTimerEventsHandler::handleLocalTimerStateChanged(LocalTimerState state)
{
    if (state == LocalTimerState::stopped) {
        notchViewModel_.send(NotchState::hideLiveActivity(TimerNotchContent::localContentID()));
        return;
    }
    const std::optional<ClockTimerSnapshot>& clock = timerViewModel_.snapshot.value();
    // A running Clock timer keeps precedence, so the local one is not shown beside it; a paused or
    // absent one does not hold it back.
    if (clock && !clock->isPaused) {
        return;
    }
    notchViewModel_.send(
        NotchState::showLiveActivity(std::make_shared<TimerNotchContent>(TimerNotchContent::localContentID(),
            TimerSource::local(localTimerViewModel_), settingsViewModel_.defaults(), nullptr)));
}

void NotchLocalTimerEventsHandler::handleLocalTimerFinished()
{
    const MediaAndFilesSettingsStore& media = settingsViewModel_.mediaAndFiles();
    timerSoundPlayer_.play(media.timerSound.value(), media.isTimerSoundEnabled.value(), true);
    // The titles are fixed as text now, since the next start clears the phase they come from. The
    // closures guard against a handler destroyed before its content.
    auto actions = std::make_shared<TimerFinishedActions>(
        localTimerViewModel_.completionTitle(), localTimerViewModel_.restartTitle(),
        [weak = QPointer(this)] {
            if (weak) {
                weak->closeFinishedTimer();
            }
        },
        [weak = QPointer(this)] {
            if (weak) {
                weak->restartFinishedTimer();
            }
        },
        timerSoundPlayer_);
    notchViewModel_.send(NotchState::showLiveActivity(
        std::make_shared<TimerFinishedNotchContent>(std::move(actions), settingsViewModel_.defaults())));
}

void NotchLocalTimerEventsHandler::closeFinishedTimer()
{
    timerSoundPlayer_.stop();
    notchViewModel_.send(NotchState::hideLiveActivity(TimerFinishedNotchContent::contentID()));
}

void NotchLocalTimerEventsHandler::restartFinishedTimer()
{
    // Closed first, so that the sound and the finished content are gone before restart() sets the
    // countdown running again.
    closeFinishedTimer();
    localTimerViewModel_.restart();
}

} // namespace larkspire
