/*
 * Puts the calendar settings back to their defaults; the values in reset() repeat those declared
 * with the settings, so a new default has to be entered in both places.
 */
#include "CalendarSettingsStore.h"

namespace larkspire {

CalendarSettingsStore::CalendarSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

void CalendarSettingsStore::reset()
{
    isCalendarLiveActivityEnabled.set(true);
    noticeMinutes.set(15);
    timeDisplayFormat.set(CalendarTimeDisplayFormat::exact);
    ongoingEventHideMinutes.set(0);
    isPrivacyModeEnabled.set(false);
    isSoundAlertEnabled.set(false);
    isPermissionPending.set(false);
}

} // namespace larkspire
