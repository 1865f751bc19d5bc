/*
 * Moves two size offsets through a short stretch: play() sets them, a task 0.1 s later returns
 * them to zero and runs the completion, and settle() allows the next play after another 0.4 s.
 * Both steps emit changed(), which is when the offsets are to be read again. isAnimating_ stays
 * true across both delays, so a request in that time gets only its completion.
 */
#include "Core/Notch/NotchFocusCloseStretch.h"

#include "Foundation/MainThread.h"

#include <QPointer>

#include <algorithm>

namespace larkspire {

namespace {

constexpr double stretchDuration = 0.1;
constexpr double settleDuration = 0.4;

} // namespace

NotchFocusCloseStretch::NotchFocusCloseStretch(Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler)
{
}

void NotchFocusCloseStretch::play(QSizeF size, bool isMotionReduced, std::function<void()> completion)
{
    if (isAnimating_ || isMotionReduced) {
        if (completion) {
            completion();
        }
        return;
    }
    // A 200 by 30 notch gets -40 and +40: 0.2 * 200 = 40 exceeds the minimum of 20, while 0.2 * 30
    // = 6 is raised to 40.
    isAnimating_ = true;
    set(-std::max(0.2 * size.width(), 20.0), std::max(0.2 * size.height(), 40.0));

    const quint64 generation = ++generation_;
    // Detached, so that the completion still runs when the stretch goes away first.
    scheduler_
        .schedule(stretchDuration,
            [guard = QPointer(this), generation, completion = std::move(completion)] {
                NotchFocusCloseStretch* self = guard.data();
                if (self && self->generation_ != generation) {
                    return;
                }
                if (self) {
                    // Reset before the completion, which therefore finds the offsets at zero.
                    self->set(0, 0);
                }
                if (completion) {
                    completion();
                }
                // The completion may have destroyed the stretch.
                if (guard) {
                    guard.data()->settle(generation);
                }
            })
        .detach();
}

void NotchFocusCloseStretch::set(double width, double height)
{
    width_ = width;
    height_ = height;
    Q_EMIT changed();
}

void NotchFocusCloseStretch::settle(quint64 generation)
{
    scheduler_
        .schedule(settleDuration,
            weakly(this,
                [this, generation] {
                    if (generation_ == generation) {
                        isAnimating_ = false;
                    }
                }))
        .detach();
}

} // namespace larkspire
