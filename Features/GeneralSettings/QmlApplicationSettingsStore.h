#pragma once

// The application settings store as the size previews read it, typed:
//   required property ApplicationSettingsStore model
//   text: model.notchWidth

#include "Core/Settings/ApplicationSettingsStore.h"

#include <QQmlEngine>

namespace larkspire::qml {

struct ApplicationSettingsStoreForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::ApplicationSettingsStore)
    QML_NAMED_ELEMENT(ApplicationSettingsStore)
    QML_UNCREATABLE("The previews are handed the program's store")
};

} // namespace larkspire::qml
