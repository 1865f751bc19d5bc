/*
 * Answers the settings' questions about displays by forwarding them: the primary display's id
 * comes from the screen provider, the list of choices and the preferred one from the notch
 * screens. Both are held by reference and must outlive the catalog.
 */
#include "App/ScreenDisplayCatalog.h"

#include "Platform/ScreenProvider.h"
#include "Shared/Screens/NotchScreens.h"

namespace larkspire {

ScreenDisplayCatalog::ScreenDisplayCatalog(const ScreenProvider& provider, const NotchScreens& screens)
    : provider_(provider), screens_(screens)
{
}

std::optional<quint32> ScreenDisplayCatalog::primaryDisplayID() const
{
    return provider_.primaryDisplayID();
}

QList<NotchDisplayOption> ScreenDisplayCatalog::availableNotchDisplays(std::optional<quint32> primaryDisplayID) const
{
    return screens_.availableNotchDisplays(primaryDisplayID);
}

std::optional<NotchDisplayOption> ScreenDisplayCatalog::preferredNotchDisplay(
    const NotchScreenSelectionPreferences& preferences) const
{
    return screens_.preferredNotchDisplay(preferences);
}

} // namespace larkspire
