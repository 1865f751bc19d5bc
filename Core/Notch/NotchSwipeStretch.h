#pragma once

// The stretch that previews a swipe's action while a mouse drag or a trackpad
// swipe is under way: a dismiss shrinks the notch (in height when it is tall
// or expanded, else in width), a restore lengthens it; the content blurs and
// fades a little as the stretch grows. It follows the gesture at once
// (followed()) and springs back on the next turn after a reset (released()),
// unless the gesture moves on first.
//
//   NotchSwipeStretch stretch(scheduler);
//   stretch.update(SwipeInteraction::dismiss, 0.4);
//   const QSizeF size = stretch.appliedTo(model.size(), model.baseHeight, isExpanded);
//
// The pending spring-back holds the stretch weakly. Main thread only.

#include "Core/Notch/SwipeInteraction.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QSizeF>
#include <QString>

#include <optional>

namespace larkspire {

class NotchSwipeStretch : public QObject {
    Q_OBJECT
public:
    explicit NotchSwipeStretch(Scheduler& scheduler, QObject* parent = nullptr);

    double progress() const { return progress_; }
    const std::optional<SwipeInteraction>& interaction() const { return interaction_; }
    // "dismiss", "restore", or empty when no stretch is under way.
    QString interactionName() const;

    // Negative or undefined progress counts as none; a change of 0.001 or less is ignored.
    void update(SwipeInteraction interaction, double progress);
    // `interaction` is "dismiss" or "restore"; anything else is ignored.
    void update(const QString& interaction, double progress);
    void reset();

    // `size` (of a notch whose bare height is `baseHeight`) under the stretch.
    QSizeF appliedTo(QSizeF size, double baseHeight, bool isExpanded) const;
    double contentBlurRadius() const;
    double contentOpacity() const;

Q_SIGNALS:
    void followed();
    void released();

private:
    bool isIdle() const { return progress_ <= 0 && !interaction_; }
    double easedProgress() const;

    Scheduler& scheduler_;
    double progress_ = 0;
    std::optional<SwipeInteraction> interaction_;
    DelayedTask resetTask_;
};

} // namespace larkspire
