/*
 * Gives the saved recording's card its identity, measurements and view. The measurements are fixed
 * additions to, or fractions of, the base values passed in, so they do not depend on the result.
 * No result is kept here: the view gets it from the result view model.
 */
#pragma once

// The saved recording's card in the notch ("screen.recording.result"): its
// length, the folder it was saved to, its thumbnail, "Watch" and "Delete".
// Its priority is fixed above every reorderable one.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class ScreenRecordingResultViewModel;

class ScreenRecordingResultNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("screen.recording.result"); }
    static constexpr int fixedPriority = 10001;

    explicit ScreenRecordingResultNotchContent(ScreenRecordingResultViewModel& viewModel);

    QString id() const override { return contentID(); }
    int priority() const override { return fixedPriority; }
    // A base of 200 by 30 gives 360 by 135.
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 160, baseHeight + 105}; }
    // The base radius is ignored, and the expanded state repeats the same radii; change both
    // together.
    NotchCornerRadii cornerRadius(double) const override { return {.top = 28, .bottom = 40}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {.top = 28, .bottom = 40}; }
    NotchViewDescription makeView() const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        // 40 wider than the expanded form below: a base width of 200 gives 400 here and 360 there.
        return {baseWidth + 200, baseHeight + 105};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 160, baseHeight + 105};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    // Not owned; it turns null instead of dangling when the view model goes first.
    QPointer<ScreenRecordingResultViewModel> viewModel_;
};

} // namespace larkspire
