#pragma once

// Records what a dismiss-and-restore gesture reports, as short strings:
// "stretch dismiss 0.5", "reset", "up", "down".

#include "Shared/Gestures/SwipeGestureListener.h"

#include <QString>
#include <QStringList>

namespace larkspire {

class RecordingSwipeListener final : public SwipeGestureListener {
public:
    void swipeStretchChanged(SwipeInteraction interaction, double progress) override
    {
        events << QStringLiteral("stretch %1 %2")
                      .arg(interaction == SwipeInteraction::dismiss ? QStringLiteral("dismiss")
                                                                    : QStringLiteral("restore"))
                      .arg(progress, 0, 'g', 4);
    }
    void swipeStretchReset() override { events << QStringLiteral("reset"); }
    void swipeUp() override { events << QStringLiteral("up"); }
    void swipeDown() override { events << QStringLiteral("down"); }

    // Events other than resets, which most sequences produce in passing.
    QStringList withoutResets() const
    {
        QStringList kept;
        for (const QString& event : events) {
            if (event != QStringLiteral("reset")) {
                kept << event;
            }
        }
        return kept;
    }
    QString last() const { return events.isEmpty() ? QString() : events.last(); }

    QStringList events;
};

} // namespace larkspire
