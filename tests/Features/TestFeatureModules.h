#pragma once

// The test programs' feature modules: the equivalent of the program's module
// list for the features under tests/Features, which a new test feature joins
// by one line in TestFeatureModules.cpp.

#include "Core/FeatureServices/FeatureModule.h"

namespace larkspire::testing {

FeatureModuleList makeTestFeatureModules();

} // namespace larkspire::testing
