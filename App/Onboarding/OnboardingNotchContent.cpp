/*
 * Describes one walk-through step to the notch: its size, its corners and the QML view that draws
 * it. The id and step are fixed at construction, while sizes are worked out on each call by adding
 * the step's amounts from OnboardingStepTable to the base size. The view gets the handler together
 * with the step's raw value and number.
 */
#include "App/Onboarding/OnboardingNotchContent.h"

#include "App/Onboarding/NotchOnboardingEventsHandler.h"

namespace larkspire {

OnboardingNotchContent::OnboardingNotchContent(OnboardingSteps step, NotchOnboardingEventsHandler* handler)
    : id_(OnboardingStepTable::contentID(step)), step_(step), handler_(handler)
{
}

QSizeF OnboardingNotchContent::size(double baseWidth, double baseHeight) const
{
    // For the first step a 200 by 32 base becomes 320 by 202.
    const OnboardingStepGeometry geometry = OnboardingStepTable::geometry(step_);
    return {baseWidth + geometry.notchWidthAdded, baseHeight + geometry.heightAdded};
}

QSizeF OnboardingNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    return size(baseWidth, baseHeight);
}

NotchCornerRadii OnboardingNotchContent::cornerRadius(double) const
{
    return {24, 36};
}

NotchCornerRadii OnboardingNotchContent::expandedCornerRadius(double baseRadius) const
{
    return cornerRadius(baseRadius);
}

QSizeF OnboardingNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    // The pill has its own added width: the same 200 by 32 base gives 350 by 202 for the first
    // step.
    const OnboardingStepGeometry geometry = OnboardingStepTable::geometry(step_);
    return {baseWidth + geometry.pillWidthAdded, baseHeight + geometry.heightAdded};
}

QSizeF OnboardingNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return size(baseWidth, baseHeight);
}

double OnboardingNotchContent::dynamicIslandCornerRadius(double baseHeight) const
{
    return 0.2 * baseHeight;
}

double OnboardingNotchContent::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    return dynamicIslandCornerRadius(baseHeight);
}

NotchViewDescription OnboardingNotchContent::makeView() const
{
    // The handler pointer is null here once the handler has been destroyed. The second step passes
    // "second" and 2.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Onboarding/OnboardingNotchView.qml")), handler_.data(),
        {{QStringLiteral("step"), rawValue(step_)},
            {QStringLiteral("stepNumber"), OnboardingStepTable::number(step_)}}};
}

} // namespace larkspire
