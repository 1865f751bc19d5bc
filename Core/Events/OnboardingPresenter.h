#pragma once

// The first-run walk-through as the event coordinator drives it: besides
// telling whether a step is on screen, it runs the launch check, presents the
// step the user had reached, and answers what the coordinator needs to bring
// a vanished step back.

#include "Core/Events/OnboardingGate.h"

#include <QString>

#include <functional>

namespace larkspire {

class OnboardingPresenter : public OnboardingGate {
public:
    // Decides whether and when the walk-through starts; `onShowOnboarding` presents it.
    virtual void checkFirstLaunch(std::function<void()> onShowOnboarding) = 0;
    // Shows the stored step (the first when none is stored) and remembers that
    // the walk-through was presented in this session.
    virtual void presentResumedStep() = 0;
    virtual bool hasPresentedOnboardingThisSession() const = 0;
    // The walk-through was completed once ("settings.general.hasSeenOnboarding").
    virtual bool hasSeenOnboarding() const = 0;
    // Whether `id` is the identifier of one of the walk-through's steps.
    virtual bool isOnboardingContentID(const QString& id) const = 0;

protected:
    OnboardingPresenter() = default;
    OnboardingPresenter(const OnboardingPresenter&) = default;
    OnboardingPresenter& operator=(const OnboardingPresenter&) = default;
};

} // namespace larkspire
