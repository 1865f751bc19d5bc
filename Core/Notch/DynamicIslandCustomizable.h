#pragma once

// The geometry of a content item in the pill form, the floating shape drawn on
// screens without a camera housing. A content type implements it beside
// NotchContentProtocol; the model asks for it by a run-time check of the shown
// item, and draws items without it with their notch-form geometry.
//
// The size defaults are the item's own NotchContentProtocol sizes (an object
// that is not also a NotchContentProtocol has an empty default size).

#include <QSizeF>

namespace larkspire {

class NotchContentProtocol;

class DynamicIslandCustomizable {
public:
    virtual ~DynamicIslandCustomizable() = default;

    // Default: size(baseWidth, baseHeight).
    virtual QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const;
    // Default: expandedSize(baseWidth, baseHeight).
    virtual QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const;
    // Default: half the base height.
    virtual double dynamicIslandCornerRadius(double baseHeight) const;
    // Default: a fifth of the base height.
    virtual double expandedDynamicIslandCornerRadius(double baseHeight) const;

protected:
    DynamicIslandCustomizable() = default;
    DynamicIslandCustomizable(const DynamicIslandCustomizable&) = default;
    DynamicIslandCustomizable& operator=(const DynamicIslandCustomizable&) = default;

private:
    const NotchContentProtocol* content() const;
};

} // namespace larkspire
