#pragma once

// Turns the coding-agents view model's events into notch commands: shows
// "codingAgents.session" on `started` while the live activity is switched
// on, hides it on `stopped`, and on `reranked` only has the engine sort its
// live activities again. Main thread only.

#include "CodingAgentEvent.h"

namespace larkspire {

class CodingAgentsViewModel;
class NotchViewModel;
class SettingsViewModel;
class UserDefaults;

class NotchCodingAgentsEventsHandler {
public:
    NotchCodingAgentsEventsHandler(NotchViewModel& notchViewModel, CodingAgentsViewModel& codingAgentsViewModel,
        SettingsViewModel& settings, const UserDefaults& defaults);

    void handle(CodingAgentEvent event);

private:
    NotchViewModel& notchViewModel_;
    CodingAgentsViewModel& codingAgentsViewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
