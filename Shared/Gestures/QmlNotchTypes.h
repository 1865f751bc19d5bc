#pragma once

// The notch's C++ types as QML sees them, so that the views and gestures that
// are handed the notch's model read it typed:
//
//   required property NotchSurfaceModel viewModel
//   readonly property real baseHeight: viewModel.notchModel.baseHeight
//
// The model is made by the program (or a view's test), never by QML; the
// values it hands out are anonymous value types.

#include "Core/Notch/NotchSurfaceModel.h"

#include <QQmlEngine>

namespace larkspire::qml {

struct NotchSurfaceModelForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchSurfaceModel)
    QML_NAMED_ELEMENT(NotchSurfaceModel)
    QML_UNCREATABLE("The notch's views are handed their model")
};

struct NotchModelForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchModel)
    QML_ANONYMOUS
};

struct NotchCornerRadiiForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchCornerRadii)
    QML_ANONYMOUS
};

struct NotchAnimationForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchAnimation)
    QML_ANONYMOUS
};

struct NotchContentTransitionForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchContentTransition)
    QML_ANONYMOUS
};

struct NotchTransitionModifierForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NotchTransitionModifier)
    QML_ANONYMOUS
};

} // namespace larkspire::qml
