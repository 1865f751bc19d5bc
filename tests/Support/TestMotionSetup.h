#pragma once

// What a Qt Quick test's setup does to give its views the motion preferences a
// test sets through the singleton "TestMotion" of "LarkspireTest". Header only:
// the Qt Quick tests link the motion module, the shared test support does not.

#include "Shared/Motion/QmlMotionPreferences.h"
#include "Support/TestMotionPreferences.h"

#include <QQmlEngine>

namespace larkspire::testing {

// Before any engine is made.
inline void registerTestMotion()
{
    qmlRegisterSingletonType<TestMotionPreferences>("LarkspireTest", 1, 0, "TestMotion",
        [](QQmlEngine* engine, QJSEngine*) -> QObject* { return QmlMotionPreferences::of(*engine); });
}

// For each engine: a fresh instance as its views' motion preferences.
inline void provideTestMotion(QQmlEngine& engine)
{
    QmlMotionPreferences::provide(engine, *new TestMotionPreferences(&engine));
}

} // namespace larkspire::testing
