/*
 * Maps each coding-agent event to one action on the notch. The setting is read when the event
 * arrives, so switching it on later shows nothing from here until the next started event.
 */
#include "NotchCodingAgentsEventsHandler.h"

#include "CodingAgentNotchContent.h"

#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchCodingAgentsEventsHandler::NotchCodingAgentsEventsHandler(NotchViewModel& notchViewModel,
    CodingAgentsViewModel& codingAgentsViewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : notchViewModel_(notchViewModel),
      codingAgentsViewModel_(codingAgentsViewModel),
      settings_(settings),
      defaults_(defaults)
{
}

void NotchCodingAgentsEventsHandler::handle(CodingAgentEvent event)
{
    switch (event) {
    case CodingAgentEvent::started:
        if (settings_.mediaAndFiles().isCodingAgentsLiveActivityEnabled.value()) {
            notchViewModel_.send(NotchState::showLiveActivity(
                std::make_shared<CodingAgentNotchContent>(codingAgentsViewModel_, settings_, defaults_)));
        }
        break;
    // Sent whatever the setting says, so an activity shown before it was switched off still goes.
    case CodingAgentEvent::stopped:
        notchViewModel_.send(NotchState::hideLiveActivity(CodingAgentNotchContent::contentID()));
        break;
    // No new content is sent; only the order among the live activities is worked out again.
    case CodingAgentEvent::reranked:
        notchViewModel_.engine().refreshLiveActivityPriorities();
        break;
    }
}

} // namespace larkspire
