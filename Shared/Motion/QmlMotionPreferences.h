#pragma once

// Hands a QML engine the program's one MotionPreferences, which its views read
// as the singleton "MotionPreferences" of "Larkspire.Shared". Whoever creates
// an engine provides the preferences before the engine loads a view:
//
//   QmlMotionPreferences::provide(engine, container.motionPreferences());
//
// An engine given none reads motion as never reduced.

class QQmlEngine;

namespace larkspire {

class MotionPreferences;

class QmlMotionPreferences {
public:
    // `motion` must outlive `engine`.
    static void provide(QQmlEngine& engine, MotionPreferences& motion);
    // The singleton instance for `engine`.
    static MotionPreferences* of(QQmlEngine& engine);
};

} // namespace larkspire
