/*
 * Holds the current swipe's kind and progress and turns them into a size, blur and opacity for the
 * notch. update() stores the values and signals at once, while reset() leaves them in place until
 * a scheduled task clears them, so an update arriving in between keeps the stretch going. The
 * visual getters share one easing curve and read the stored state without changing it.
 */
#include "Core/Notch/NotchSwipeStretch.h"

#include "Foundation/MainThread.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

NotchSwipeStretch::NotchSwipeStretch(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler)
{
}

QString NotchSwipeStretch::interactionName() const
{
    if (!interaction_) {
        return {};
    }
    return *interaction_ == SwipeInteraction::dismiss ? QStringLiteral("dismiss") : QStringLiteral("restore");
}

void NotchSwipeStretch::update(SwipeInteraction interaction, double progress)
{
    // Comes before the early return, so that even an update too small to signal calls off a
    // pending spring-back.
    resetTask_.cancel();
    // NaN is tested first because std::max(NaN, 0.0) would return NaN.
    const double clamped = std::isnan(progress) ? 0 : std::max(progress, 0.0);
    if (interaction_ == interaction && std::abs(progress_ - clamped) <= 0.001) {
        return;
    }
    interaction_ = interaction;
    progress_ = clamped;
    Q_EMIT followed();
}

void NotchSwipeStretch::update(const QString& interaction, double progress)
{
    if (interaction == QLatin1StringView("dismiss")) {
        update(SwipeInteraction::dismiss, progress);
    } else if (interaction == QLatin1StringView("restore")) {
        update(SwipeInteraction::restore, progress);
    }
}

void NotchSwipeStretch::reset()
{
    // A stretch with an interaction but zero progress is not idle and still gets released.
    if (isIdle()) {
        return;
    }
    resetTask_ = scheduler_.schedule(0, weakly(this, [this] {
        if (isIdle()) {
            return;
        }
        progress_ = 0;
        interaction_.reset();
        Q_EMIT released();
    }));
}

// 1.5 p / (p + 0.5): 0 at p = 0, 1 at p = 1.
double NotchSwipeStretch::easedProgress() const
{
    // Rises quickly and then flattens: 0.5 gives 0.75, and values past 1 approach 1.5 without
    // reaching it.
    return progress_ <= 0 ? 0 : 1.5 * progress_ / (progress_ + 0.5);
}

QSizeF NotchSwipeStretch::appliedTo(QSizeF size, double baseHeight, bool isExpanded) const
{
    double width = size.width();
    double height = size.height();
    const double eased = easedProgress();
    if (interaction_ == SwipeInteraction::restore) {
        height += 10 * eased;
    } else if (interaction_ == SwipeInteraction::dismiss) {
        if (isExpanded || height > baseHeight + 1) {
            // An expanded notch 150 high has k = 24, so at an eased 0.75 it loses 18 and becomes
            // 132; it stops at the bare height.
            const double k = std::clamp(0.16 * height, 12.0, 28.0);
            height = std::max(height - k * eased, baseHeight);
        } else {
            // A width of 190 has k = 34.2 and shrinks to 155.8 at an eased 1; the width never
            // drops below the height.
            const double k = std::clamp(0.18 * width, 28.0, 44.0);
            width = std::max(width - k * eased, height);
        }
    }
    return {width, height};
}

double NotchSwipeStretch::contentBlurRadius() const
{
    // Capped because the eased value passes 1 when progress does, so the blur stays within 8.
    return interaction_ ? 8 * std::min(easedProgress(), 1.0) : 0;
}

double NotchSwipeStretch::contentOpacity() const
{
    return interaction_ ? std::max(1 - 0.2 * easedProgress(), 0.0) : 1;
}

} // namespace larkspire
