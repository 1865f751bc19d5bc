#pragma once

// The live activity "nowPlaying": its sizes, corner radii, priority and
// behaviour. Its window link opens the playing application while the view
// model can open it. The player views come with the player; until then the
// activity draws no view of its own.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class NowPlayingViewModel;
class UserDefaults;

class NowPlayingNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("nowPlaying"); }

    NowPlayingNotchContent(NowPlayingViewModel& viewModel, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override { return QColor::fromRgbF(1, 1, 1, 0.2f); }
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }
    std::function<void()> windowLink() const override;

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 70, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 200, baseHeight + 160};
    }
    NotchCornerRadii cornerRadius(double baseRadius) const override { return {baseRadius - 4, baseRadius}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {34, 44}; }
    NotchViewDescription makeView() const override { return {}; }
    NotchViewDescription makeExpandedView() const override { return {}; }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 30, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 230, baseHeight + 160};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    QPointer<NowPlayingViewModel> viewModel_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
