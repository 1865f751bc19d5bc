#pragma once

// Where the coding-agents view model gets its sessions from. Lists are
// handed to `onSessionsChange` on the main thread.

#include "AgentSession.h"

#include <functional>

namespace larkspire {

class AgentSessionMonitoring {
public:
    using SessionsChange = std::function<void(const QList<AgentSession>&)>;

    virtual ~AgentSessionMonitoring() = default;

    virtual void setOnSessionsChange(SessionsChange callback) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;

protected:
    AgentSessionMonitoring() = default;
    AgentSessionMonitoring(const AgentSessionMonitoring&) = default;
    AgentSessionMonitoring& operator=(const AgentSessionMonitoring&) = default;
};

// The monitor of UI tests: every start hands over an empty list at once.
class InactiveAgentSessionMonitor final : public AgentSessionMonitoring {
public:
    void setOnSessionsChange(SessionsChange callback) override { onSessionsChange_ = std::move(callback); }
    void startMonitoring() override
    {
        if (onSessionsChange_) {
            onSessionsChange_({});
        }
    }
    void stopMonitoring() override { }

private:
    SessionsChange onSessionsChange_;
};

} // namespace larkspire
