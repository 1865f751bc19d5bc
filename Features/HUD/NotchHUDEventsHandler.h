#pragma once

// Turns each HUD event, under the HUD settings read afresh, into the
// "hud.system" temporary notification for the configured number of seconds
// (times the program's duration scale). An event of a HUD that is switched
// off shows nothing.

#include "HudEvent.h"

namespace larkspire {

class HUDSettingsStore;
class NotchViewModel;
class SettingsViewModel;

class NotchHUDEventsHandler {
public:
    NotchHUDEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings, HUDSettingsStore& hud);

    void handleHud(const HudEvent& event);

private:
    NotchViewModel& notchViewModel_;
    SettingsViewModel& settings_;
    HUDSettingsStore& hud_;
};

} // namespace larkspire
