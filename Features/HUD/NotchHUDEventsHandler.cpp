/*
 * Drops an event whose HUD is off, and otherwise builds a HudNotchContent from the event and the
 * current settings and sends it to the notch with a duration. It keeps nothing between events. The
 * three objects it refers to are not owned and must outlive it.
 */
#include "NotchHUDEventsHandler.h"

#include "HUDSettingsStore.h"
#include "HudNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchHUDEventsHandler::NotchHUDEventsHandler(
    NotchViewModel& notchViewModel, SettingsViewModel& settings, HUDSettingsStore& hud)
    : notchViewModel_(notchViewModel), settings_(settings), hud_(hud)
{
}

void NotchHUDEventsHandler::handleHud(const HudEvent& event)
{
    const bool isDisplay = event.kind == HudEvent::Kind::display;
    if (!(isDisplay ? hud_.isBrightnessHUDEnabled.value() : hud_.isVolumeHUDEnabled.value())) {
        return;
    }
    ApplicationSettingsStore& application = settings_.application();
    // Copied by value: a style changed while the HUD is up shows from the next event on. The
    // default-stroke setting is also read later by the content itself, through the store passed
    // below.
    const HudNotchContent::Look look {
        .style = hud_.hudStyle.value(),
        .indicatorStyle = hud_.indicatorStyle.value(),
        .indicatorTintStyle = hud_.indicatorTintStyle.value(),
        .showsIndicatorGlow = hud_.isIndicatorGlowEnabled.value(),
        .usesColoredLevelStroke
        = !application.isDefaultActivityStrokeEnabled.value() && hud_.isColoredLevelStrokeEnabled.value(),
    };
    auto content
        = std::make_shared<HudNotchContent>(isDisplay ? HudPresentationKind::brightness : HudPresentationKind::volume,
            event.level, isDisplay ? std::nullopt : event.deviceName, look, &application);
    // A setting of 2 seconds with a scale of 1.5 shows the HUD for 3 seconds.
    const qint64 seconds = isDisplay ? hud_.brightnessHUDDuration.value() : hud_.volumeHUDDuration.value();
    notchViewModel_.send(NotchState::showTemporaryNotification(
        std::move(content), settings_.temporaryActivityDurationScale() * double(seconds)));
}

} // namespace larkspire
