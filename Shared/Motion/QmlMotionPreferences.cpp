#include "Shared/Motion/QmlMotionPreferences.h"

#include "Platform/InactiveMotionPreferences.h"

#include <QQmlEngine>

namespace larkspire {

namespace {

constexpr const char* providedProperty = "larkspireMotionPreferences";

} // namespace

void QmlMotionPreferences::provide(QQmlEngine& engine, MotionPreferences& motion)
{
    engine.setProperty(providedProperty, QVariant::fromValue(static_cast<QObject*>(&motion)));
}

MotionPreferences* QmlMotionPreferences::of(QQmlEngine& engine)
{
    MotionPreferences* motion = qobject_cast<MotionPreferences*>(engine.property(providedProperty).value<QObject*>());
    if (motion == nullptr) {
        motion = new InactiveMotionPreferences(&engine);
    }
    // Owned by whoever provided it, or by the engine: never by the QML heap.
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    return motion;
}

} // namespace larkspire
