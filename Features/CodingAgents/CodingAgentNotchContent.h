#pragma once

// The one live activity of all coding-agent sessions, "codingAgents.session".
// It keeps no session of its own: priority, outline and views follow the view
// model's first session whenever they are asked for. A finished turn ("Done ·
// your turn") ranks 11, above every built-in priority; a working one at the
// user's level for coding agents (7 by default).

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class CodingAgentsViewModel;
class SettingsViewModel;
class UserDefaults;

class CodingAgentNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("codingAgents.session"); }
    static constexpr int finishedPriority = 11;

    CodingAgentNotchContent(
        CodingAgentsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 84, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 290, baseHeight + 128};
    }
    NotchCornerRadii cornerRadius(double baseRadius) const override { return {baseRadius - 4, baseRadius}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 34}; }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 44, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 300, baseHeight + 146};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight / 2; }
    double expandedDynamicIslandCornerRadius(double) const override { return 28; }

private:
    CodingAgentsViewModel& viewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
