#pragma once

// The call's live activity, "meetings.call". It holds no call of its own: its
// outline and views read the meetings view model whenever they are asked, so
// one shown activity follows the call as it changes.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class MeetingsViewModel;
class SettingsViewModel;
class UserDefaults;

class MeetingNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("meetings.call"); }

    MeetingNotchContent(MeetingsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 96, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 250, baseHeight + 96};
    }
    NotchCornerRadii cornerRadius(double baseRadius) const override { return {baseRadius - 4, baseRadius}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 32}; }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 44, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 270, baseHeight + 110};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double) const override { return 28; }

private:
    MeetingsViewModel& viewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
