/*
 * Maps a power event to two independent effects, a delayed sound and a temporary notice. The
 * settings are read when the event arrives, so a change applies from the next event on. The notice
 * built for the event is then moved to the notch view model together with its scaled duration.
 */
#include "NotchPowerEventsHandler.h"

#include "BatterySettingsStore.h"
#include "ChargerNotchContent.h"
#include "FullPowerNotchContent.h"
#include "LowPowerNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/Scheduler.h"

namespace larkspire {

// Apart from the sound, the collaborators are held by reference and have to outlive the handler.
NotchPowerEventsHandler::NotchPowerEventsHandler(NotchViewModel& notchViewModel, PowerService& powerService,
    SettingsViewModel& settingsViewModel, BatterySettingsStore& battery, std::shared_ptr<BatterySound> sound,
    Scheduler& scheduler)
    : notchViewModel_(notchViewModel),
      powerService_(powerService),
      settingsViewModel_(settingsViewModel),
      battery_(battery),
      sound_(std::move(sound)),
      scheduler_(scheduler)
{
}

void NotchPowerEventsHandler::handle(PowerEvent event)
{
    // Has to come before the switch below: a disabled notice returns early there, which would
    // otherwise silence its sound too.
    playCustomSound(event);
    const ApplicationSettingsStore& application = settingsViewModel_.application();
    NotchContentPointer content;
    qint64 seconds = 0;
    switch (event) {
    case PowerEvent::charger:
        if (!battery_.isChargerTemporaryActivityEnabled.value()) {
            return;
        }
        content = std::make_shared<ChargerNotchContent>(powerService_, application);
        seconds = battery_.chargerTemporaryActivityDuration.value();
        break;
    case PowerEvent::lowPower:
        if (!battery_.isLowPowerTemporaryActivityEnabled.value()) {
            return;
        }
        content = std::make_shared<LowPowerNotchContent>(powerService_, application, battery_);
        seconds = battery_.lowPowerTemporaryActivityDuration.value();
        break;
    case PowerEvent::fullPower:
        if (!battery_.isFullPowerTemporaryActivityEnabled.value()) {
            return;
        }
        content = std::make_shared<FullPowerNotchContent>(powerService_, application, battery_);
        seconds = battery_.fullPowerTemporaryActivityDuration.value();
        break;
    }
    // A stored duration of 4 with a scale of 1.5 shows the notice for 6 seconds.
    notchViewModel_.send(NotchState::showTemporaryNotification(
        std::move(content), settingsViewModel_.temporaryActivityDurationScale() * double(seconds)));
}

void NotchPowerEventsHandler::playCustomSound(PowerEvent event)
{
    // The sound's setting is checked before this runs, so turning it off during the delay does not
    // stop a sound already scheduled. The delayed task captures the weak pointer and the name, not
    // the handler, so it can outlast the handler.
    const auto schedule = [this](double delay, BatterySound::Name name) {
        scheduler_
            .schedule(delay,
                [weak = std::weak_ptr(sound_), name] {
                    // The locked pointer keeps the player alive until play() returns.
                    if (const auto sound = weak.lock()) {
                        sound->play(name);
                    }
                })
            .detach();
    };
    switch (event) {
    // Connecting the charger has no sound here.
    case PowerEvent::charger:
        break;
    case PowerEvent::lowPower:
        if (battery_.lowBatterySound.value()) {
            schedule(lowBatterySoundDelay, BatterySound::Name::lowBattery);
        }
        break;
    case PowerEvent::fullPower:
        if (battery_.fullBatterySound.value()) {
            schedule(fullBatterySoundDelay, BatterySound::Name::fullBattery);
        }
        break;
    }
}

} // namespace larkspire
