#pragma once

// The program's updater as the update pages and the update activity read it, typed:
//   required property SoftwareUpdater updater
//   enabled: updater.canCheckForUpdates

#include "Core/Updates/SoftwareUpdater.h"

#include <QQmlEngine>

namespace larkspire::qml {

struct SoftwareUpdaterForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::SoftwareUpdater)
    QML_NAMED_ELEMENT(SoftwareUpdater)
    QML_UNCREATABLE("The views are handed the program's updater")
};

} // namespace larkspire::qml
