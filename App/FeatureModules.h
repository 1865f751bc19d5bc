#pragma once

// The program's feature modules: the one list a new feature joins, by one
// line in FeatureModules.cpp. The list decides no order; each module is
// placed by the shared orders it declares into.

#include "Core/FeatureServices/FeatureModule.h"

namespace larkspire {

FeatureModuleList makeFeatureModules();

} // namespace larkspire
