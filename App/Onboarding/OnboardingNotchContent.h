#pragma once

// One onboarding step as a notch item: the highest priority of all items, all
// four steps in one stack place ("onboarding") so each replaces the previous in
// place, not expandable, and waiting for the user to finish it: no drag or
// swipe dismisses it (a step pushed aside some other way comes back).

#include "App/Onboarding/OnboardingSteps.h"
#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class NotchOnboardingEventsHandler;

class OnboardingNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static constexpr int onboardingPriority = 10004;

    OnboardingNotchContent(OnboardingSteps step, NotchOnboardingEventsHandler* handler);

    OnboardingSteps step() const { return step_; }

    QString id() const override { return id_; }
    QString stackID() const override { return QStringLiteral("onboarding"); }
    int priority() const override { return onboardingPriority; }
    bool isRestorable() const override { return false; }
    bool awaitsCompletion() const override { return true; }

    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double dynamicIslandCornerRadius(double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override;

    NotchViewDescription makeView() const override;

private:
    QString id_;
    OnboardingSteps step_;
    QPointer<NotchOnboardingEventsHandler> handler_;
};

} // namespace larkspire
