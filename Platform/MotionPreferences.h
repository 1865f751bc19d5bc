#pragma once

// Whether the desktop asks to reduce motion. One instance serves the whole
// program: the composition root builds it and hands it to the notch engine's
// animations, the pointer gestures and every QML engine (as the singleton
// "MotionPreferences" of "Larkspire.Motion"). Reading is instant and never
// waits for the desktop; an implementation publishes the desktop's value when
// it arrives and again whenever the desktop changes it.
//
//   Behavior on scale { enabled: !MotionPreferences.reduceMotion; ... }
//
// Implementations: DesktopMotionPreferences (the desktop's setting),
// InactiveMotionPreferences (motion never reduced).

#include <QObject>

namespace larkspire {

class MotionPreferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency CONSTANT)
public:
    bool reduceMotion() const { return reduceMotion_; }
    // No Linux desktop offers a setting for it.
    bool reduceTransparency() const { return false; }

Q_SIGNALS:
    void reduceMotionChanged();

protected:
    explicit MotionPreferences(QObject* parent = nullptr) : QObject(parent) { }

    // Takes a value read from the desktop; announces only a change.
    void publishReduceMotion(bool reduce)
    {
        if (reduce == reduceMotion_) {
            return;
        }
        reduceMotion_ = reduce;
        Q_EMIT reduceMotionChanged();
    }

private:
    bool reduceMotion_ = false;
};

} // namespace larkspire
