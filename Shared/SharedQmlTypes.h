#pragma once

// Registers the QML types of the shared UI kit, shapes and gestures under the
// module "Larkspire.Shared" 1.0. Call once, before the first QML engine loads
// a view of the notch or of the kit (the app's composition root and the QML
// tests do); the engine's motion preferences come from QmlMotionPreferences:
//
//   larkspire::registerSharedQmlTypes();
//   // QML: import Larkspire.Shared
//   //      PathSvg { path: ShapePaths.pill(width, height, radius) }

namespace larkspire {

void registerSharedQmlTypes();

} // namespace larkspire
