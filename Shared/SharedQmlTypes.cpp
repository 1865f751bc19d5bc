/*
 * Makes the shared C++ types known to QML under one module name and version. Singletons are
 * registered with a callback that runs when an engine first needs the object, so registering
 * creates none of them. The remaining types are either creatable from QML or, for
 * NotchEnvironment, reachable only through attached properties.
 */
#include "Shared/SharedQmlTypes.h"

#include "Platform/MotionPreferences.h"
#include "Shared/Gestures/NotchHorizontalSwipeArea.h"
#include "Shared/Gestures/NotchHorizontalWheelScrolling.h"
#include "Shared/Gestures/NotchMouseWheelPagingArea.h"
#include "Shared/Motion/AnimationCurves.h"
#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/NotchSurface/ResizeAwareBlurModifier.h"
#include "Shared/Shapes/ShapePaths.h"
#include "Shared/UIKit/LayerMask.h"
#include "Shared/UIKit/NotchEnvironment.h"
#include "Shared/UIKit/PanelCapture.h"

#include <QQmlEngine>

namespace larkspire {

namespace {

constexpr const char* kUri = "Larkspire.Shared";

template <typename T> void registerSingleton(const char* name)
{
    // Each engine gets its own instance and owns it, so T must be default constructible and derive
    // from QObject.
    qmlRegisterSingletonType<T>(kUri, 1, 0, name, [](QQmlEngine*, QJSEngine*) -> QObject* { return new T; });
}

} // namespace

void registerSharedQmlTypes()
{
    // Shared by the whole process, as QML registrations are: a second call returns without
    // registering anything again.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    registerSingleton<ShapePaths>("ShapePaths");
    registerSingleton<AnimationCurves>("AnimationCurves");
    // Not through registerSingleton(), because this object is looked up for the engine that asks
    // instead of being built with new T.
    qmlRegisterSingletonType<MotionPreferences>(kUri, 1, 0, "MotionPreferences",
        [](QQmlEngine* engine, QJSEngine*) -> QObject* { return QmlMotionPreferences::of(*engine); });
    registerSingleton<PanelCapture>("PanelCapture");
    qmlRegisterType<NotchMouseWheelPagingArea>(kUri, 1, 0, "NotchMouseWheelPagingArea");
    qmlRegisterType<NotchHorizontalSwipeArea>(kUri, 1, 0, "NotchHorizontalSwipeArea");
    qmlRegisterType<NotchHorizontalWheelScrolling>(kUri, 1, 0, "NotchHorizontalWheelScrolling");
    qmlRegisterType<ResizeAwareBlurModifier>(kUri, 1, 0, "ResizeAwareBlurModifier");
    qmlRegisterType<LayerMask>(kUri, 1, 0, "LayerMask");
    qmlRegisterUncreatableType<NotchEnvironment>(kUri, 1, 0, "NotchEnvironment", QStringLiteral("attached only"));
}

} // namespace larkspire
