/*
 * Turns a notch-size event into a temporary notification, reading the switch, the duration and the
 * scale from the settings at each event.
 */
#include "Core/Events/NotchSystemEventsHandler.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <cmath>

namespace larkspire {

NotchSystemEventsHandler::NotchSystemEventsHandler(
    NotchViewModel& notchViewModel, SettingsViewModel& settings, NoticeFactory makeNotice)
    : notchViewModel_(notchViewModel), settings_(settings), makeNotice_(std::move(makeNotice))
{
}

double NotchSystemEventsHandler::noticeDuration() const
{
    const double seconds = static_cast<double>(settings_.application().notchSizeTemporaryActivityDuration.value());
    const double scale = settings_.temporaryActivityDurationScale();
    // A 4 s setting with scale 0.5 gives 2 s; with scale 0 or NaN it stays 4 s.
    return seconds * (std::isfinite(scale) && scale > 0 ? scale : 1.0);
}

void NotchSystemEventsHandler::handleNotchSize(NotchSizeEvent event)
{
    // Checked here as well as in the route, so a direct call also respects the switch and never
    // invokes an empty factory.
    if (!settings_.application().isNotchSizeTemporaryActivityEnabled.value() || !makeNotice_) {
        return;
    }
    if (auto notice = makeNotice_(event, settings_)) {
        notchViewModel_.send(NotchState::showTemporaryNotification(std::move(notice), noticeDuration()));
    }
}

} // namespace larkspire
