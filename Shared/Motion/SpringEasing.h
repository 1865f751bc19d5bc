#pragma once

// A spring as a QEasingCurve: progress p of the animation maps to the spring's
// value at p times its settling duration (overshoot included). Qt's custom
// easing curves are plain function pointers, so each distinct spring takes one
// of a fixed number of slots; the notch uses a handful of springs, far fewer.
// When the slots run out the curve falls back to the nearest ease-out.
//
//   QEasingCurve easing = SpringEasing::curve(0.3, 0.55);
//   double seconds = SpringEasing::duration(0.3, 0.55);

#include <QEasingCurve>

namespace larkspire {

class SpringEasing {
public:
    static constexpr int kSlotCount = 64;

    static QEasingCurve curve(double response, double dampingFraction);
    static double duration(double response, double dampingFraction);
};

} // namespace larkspire
