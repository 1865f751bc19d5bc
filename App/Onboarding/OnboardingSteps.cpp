/*
 * Maps each walk-through step to its content id, added size, number and neighbours. number(),
 * next() and previous() do arithmetic on the enum's underlying values, so the enumerators must
 * stay consecutive from 0 in walk-through order.
 */
#include "App/Onboarding/OnboardingSteps.h"

namespace larkspire {

QString OnboardingStepTable::contentID(OnboardingSteps step)
{
    return QStringLiteral("onboarding.") + rawValue(step);
}

bool OnboardingStepTable::contains(const std::optional<QString>& id)
{
    if (!id) {
        return false;
    }
    // Ids are compared whole, so "onboarding.first" matches but "onboarding" alone does not.
    for (const auto& entry : RawValueCases<OnboardingSteps>::cases) {
        if (*id == contentID(entry.value)) {
            return true;
        }
    }
    return false;
}

OnboardingStepGeometry OnboardingStepTable::geometry(OnboardingSteps step)
{
    switch (step) {
    case OnboardingSteps::first:
        // In order: added notch width, pill width and height.
        return {120, 150, 170};
    case OnboardingSteps::second:
    case OnboardingSteps::third:
        return {200, 240, 215};
    case OnboardingSteps::fourth:
        return {200, 240, 165};
    }
    return {};
}

int OnboardingStepTable::number(OnboardingSteps step)
{
    return static_cast<int>(step) + 1;
}

std::optional<OnboardingSteps> OnboardingStepTable::next(OnboardingSteps step)
{
    // Without this check the cast would yield 4, which names no step.
    if (step == OnboardingSteps::fourth) {
        return std::nullopt;
    }
    return static_cast<OnboardingSteps>(static_cast<int>(step) + 1);
}

std::optional<OnboardingSteps> OnboardingStepTable::previous(OnboardingSteps step)
{
    if (step == OnboardingSteps::first) {
        return std::nullopt;
    }
    return static_cast<OnboardingSteps>(static_cast<int>(step) - 1);
}

} // namespace larkspire
