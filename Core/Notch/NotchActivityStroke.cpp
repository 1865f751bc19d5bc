/*
 * Picks a stroke colour; `alpha` replaces the alpha `own` carries rather than multiplying it.
 */
#include "Core/Notch/NotchActivityStroke.h"

namespace larkspire {

QColor NotchActivityStroke::common()
{
    return QColor::fromRgbF(1, 1, 1, 0.2f);
}

QColor NotchActivityStroke::of(bool isCommonStrokeChosen, QColor own, float alpha)
{
    if (isCommonStrokeChosen) {
        return common();
    }
    own.setAlphaF(alpha);
    return own;
}

} // namespace larkspire
