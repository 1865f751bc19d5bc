/*
 * Turns the settings pages' request for customise mode into a notification, so the sender needs no
 * link to the notch.
 */
#include "HomePageSettingsActions.h"

#include "Foundation/NotificationCenter.h"

namespace larkspire {

HomePageSettingsActions::HomePageSettingsActions(NotificationCenter& notifications, QObject* parent)
    : QObject(parent), notifications_(notifications)
{
}

void HomePageSettingsActions::customizeInNotch()
{
    notifications_.post(QStringLiteral("LarkspireCustomizeHome"));
}

} // namespace larkspire
