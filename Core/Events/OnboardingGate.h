#pragma once

// Whether a first-run onboarding step is on screen right now. The event
// coordinator holds feature events back while it is; the onboarding events
// handler answers it. Read anew at every event.

namespace larkspire {

class OnboardingGate {
public:
    virtual ~OnboardingGate() = default;
    virtual bool isOnboardingActive() const = 0;

protected:
    OnboardingGate() = default;
    OnboardingGate(const OnboardingGate&) = default;
    OnboardingGate& operator=(const OnboardingGate&) = default;
};

} // namespace larkspire
