#pragma once

// The screenshot on show in the notch ("screenshot.active"): W + 80 by H + 100,
// 55 points taller while a save error shows (W + 120 wide in the pill), with
// corners of 26 at the top and 40 at the bottom. It never expands, a swipe
// dismisses it, a press does not shrink it, and it outranks every other activity.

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
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double) const override { return {26, 40}; }
    NotchViewDescription makeView() const override;
    // A press on the notch is a press on the picture, which stays put.
    bool appliesPressScale() const override { return false; }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    double extraHeight() const;

    ScreenshotViewModel& viewModel_;
};

} // namespace larkspire
