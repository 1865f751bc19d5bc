#pragma once

// The program's feature modules: the one list a new feature joins, by one
// line in FeatureModules.cpp. The list decides no order but that of the
// modules' end: a module comes after the modules it is handed, and the
// modules are destroyed last first. Each module is placed by the shared
// orders it declares into.

#include "Core/FeatureServices/FeatureModule.h"

namespace larkspire {

FeatureModuleList makeFeatureModules();

} // namespace larkspire
