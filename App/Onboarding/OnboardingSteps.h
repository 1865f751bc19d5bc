#pragma once

// The four steps of the first-run walk-through, stored by raw value, with the
// content id each step shows under and how much each widens and heightens the notch.

#include "Core/Notch/RawValueEnum.h"

#include <QString>

#include <optional>

namespace larkspire {

enum class OnboardingSteps { first, second, third, fourth };

template <> struct RawValueCases<OnboardingSteps> {
    static constexpr std::array cases {
        RawValueCase {OnboardingSteps::first, u"first"},
        RawValueCase {OnboardingSteps::second, u"second"},
        RawValueCase {OnboardingSteps::third, u"third"},
        RawValueCase {OnboardingSteps::fourth, u"fourth"},
    };
};

struct OnboardingStepGeometry {
    double notchWidthAdded = 0;
    double pillWidthAdded = 0;
    double heightAdded = 0;
};

class OnboardingStepTable {
public:
    OnboardingStepTable() = delete;

    // "onboarding." followed by the raw value.
    static QString contentID(OnboardingSteps step);
    // True exactly when `id` is one of the four content ids.
    static bool contains(const std::optional<QString>& id);
    static OnboardingStepGeometry geometry(OnboardingSteps step);
    // 1 to 4.
    static int number(OnboardingSteps step);
    static std::optional<OnboardingSteps> next(OnboardingSteps step);
    static std::optional<OnboardingSteps> previous(OnboardingSteps step);
};

} // namespace larkspire
