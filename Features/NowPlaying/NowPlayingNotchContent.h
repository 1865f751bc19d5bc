#pragma once

// The live activity "nowPlaying": its sizes, corner radii, priority and
// behaviour, and the compact and expanded players over the presentation it is
// given. Its window link opens the playing application while the view model
// can open it.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class NowPlayingNotchPresentation;
class UserDefaults;

class NowPlayingNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("nowPlaying"); }

    NowPlayingNotchContent(NowPlayingNotchPresentation& presentation, const UserDefaults& defaults);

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
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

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
    QPointer<NowPlayingNotchPresentation> presentation_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
