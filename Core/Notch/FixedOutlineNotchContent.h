#pragma once

// A live activity whose outline grows the notch's base (W, H) by fixed
// amounts, collapsed and expanded, in the notch form and in the pill. It has
// an expanded form, which a tap opens; the corner radii it does not give are
// the defaults of NotchContentProtocol and DynamicIslandCustomizable.
//
//   class MeetingNotchContent final : public FixedOutlineNotchContent {
//       MeetingNotchContent() : FixedOutlineNotchContent({{96, 0}, {250, 96}, {24, 32}, {44, 0}, {270, 110}}) { }
//   };

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class FixedOutlineNotchContent : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    struct Outline {
        // What each form adds to the base: W + width by H + height.
        QSizeF collapsed;
        QSizeF expanded;
        NotchCornerRadii expandedCornerRadius;
        QSizeF pill;
        QSizeF expandedPill;
    };

    bool isExpandable() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;

protected:
    explicit FixedOutlineNotchContent(const Outline& outline) : outline_(outline) { }

private:
    Outline outline_;
};

} // namespace larkspire
