#pragma once

// Hands a QML engine the program's one MotionPreferences, which its views read
// as the singleton "MotionPreferences" of "Larkspire.Motion". Whoever creates
// an engine provides the preferences before the engine loads a view:
//
//   QmlMotionPreferences::provide(engine, container.motionPreferences());
//
// An engine given none reads motion as never reduced.

#include "Platform/MotionPreferences.h"

#include <QObject>
#include <QQmlEngine>

namespace larkspire {

class QmlMotionPreferences {
    Q_GADGET
    QML_FOREIGN(larkspire::MotionPreferences)
    QML_NAMED_ELEMENT(MotionPreferences)
    QML_SINGLETON
public:
    // The engine's singleton: the provided preferences.
    static MotionPreferences* create(QQmlEngine* engine, QJSEngine*) { return of(*engine); }

    // `motion` must outlive `engine`.
    static void provide(QQmlEngine& engine, MotionPreferences& motion);
    // The singleton instance for `engine`.
    static MotionPreferences* of(QQmlEngine& engine);
};

} // namespace larkspire
