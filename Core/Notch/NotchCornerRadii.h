#pragma once

// The top and bottom corner radii of the notch shape, in points.

#include <QMetaType>
#include <QObject>

namespace larkspire {

struct NotchCornerRadii {
    Q_GADGET
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double bottom MEMBER bottom)
public:
    double top = 0;
    double bottom = 0;

    bool operator==(const NotchCornerRadii&) const = default;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchCornerRadii)
