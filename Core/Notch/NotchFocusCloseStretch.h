#pragma once

// The narrowing stretch a Focus activity plays before it closes: the notch
// narrows and lengthens for a moment, springs back, and then the completion
// runs. While one plays and settles, another request completes at once, as
// does every request under reduced motion.
//
//   NotchFocusCloseStretch stretch(scheduler);
//   stretch.play(viewModel.interactiveNotchSize(), animations.isReduced, [&] { closeIt(); });
//
// The pending step runs its completion even once the stretch is gone; nothing
// else outlives it. Main thread only.

#include "Foundation/Scheduler.h"

#include <QObject>
#include <QSizeF>

#include <functional>

namespace larkspire {

class NotchFocusCloseStretch : public QObject {
    Q_OBJECT
public:
    explicit NotchFocusCloseStretch(Scheduler& scheduler, QObject* parent = nullptr);

    // Added to the notch's size while the stretch plays.
    double width() const { return width_; }
    double height() const { return height_; }
    bool isAnimating() const { return isAnimating_; }

    // Stretches a notch of `size`, then runs `completion`.
    void play(QSizeF size, bool isMotionReduced, std::function<void()> completion);

Q_SIGNALS:
    void changed();

private:
    void set(double width, double height);
    void settle(quint64 generation);

    Scheduler& scheduler_;
    double width_ = 0;
    double height_ = 0;
    bool isAnimating_ = false;
    // Bumped when a step is replaced, so that the replaced one does nothing.
    quint64 generation_ = 0;
};

} // namespace larkspire
