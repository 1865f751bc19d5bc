#pragma once

// The screenshot on show in the notch ("screenshot.active"): W + 80 by H + 100,
// 55 points taller while a save error shows (W + 120 wide in the pill), with
// corners of 26 at the top and 40 at the bottom. It never expands, a swipe
// dismisses it, and it outranks every other activity.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class ScreenshotViewModel;

class ScreenshotNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("screenshot.active"); }
    static constexpr int fixedPriority = 10001;

    explicit ScreenshotNotchContent(ScreenshotViewModel& viewModel);

    QString id() const override { return contentID(); }
    int priority() const override { return fixedPriority; }
    QColor strokeColor() const override { return QColor::fromRgbF(1, 1, 1, 0.2F); }
    bool isExpandable() const override { return false; }
    bool expandsOnTap() const override { return false; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }
    std::function<void()> windowLink() const override { return {}; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override { return size(baseWidth, baseHeight); }
    NotchCornerRadii cornerRadius(double) const override { return {26, 40}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {26, 40}; }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override { return makeView(); }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    double extraHeight() const;

    ScreenshotViewModel& viewModel_;
};

} // namespace larkspire
