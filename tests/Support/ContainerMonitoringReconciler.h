#pragma once

// The composition root's monitoring reconciler over a test's container, timed
// by the test's own clock, as feature tests start their monitors through it.

#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"

namespace larkspire::testing {

inline FeatureMonitoringReconciler::Dependencies containerReconcilerDependencies(
    AppContainer& container, Scheduler& clock)
{
    return FeatureMonitoringReconciler::Dependencies {
        .mediaAndFiles = container.settingsViewModel().mediaAndFiles(),
        .connectivity = container.settingsViewModel().connectivity(),
        .homePage = container.settingsViewModel().homePage(),
        .features = container.featureServices(),
        .fullDiskAccess = container.fullDiskAccess(),
        .accessibility = container.accessibilityTrust(),
        .scheduler = clock,
        .isRunningUITests = false,
        .declaredMonitors = &container.featureMonitors(),
    };
}

} // namespace larkspire::testing
