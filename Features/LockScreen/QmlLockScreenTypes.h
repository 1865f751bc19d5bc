#pragma once

// The lock-screen manager as the feature's views see it, typed:
//
//   property LockScreenManager model
//   symbolName: model.isLocked ? "lock.fill" : "lock.open.fill"

#include "Core/LockScreen/LockScreenManager.h"

#include <QQmlEngine>

namespace larkspire::qml {

struct LockScreenManagerForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::LockScreenManager)
    QML_NAMED_ELEMENT(LockScreenManager)
    QML_UNCREATABLE("The lock views are handed the program's one manager")
};

} // namespace larkspire::qml
