#pragma once

// What a feature's construction steps are run with in a test that builds the
// feature alone, without the composition root: in-memory defaults, a manual
// clock, no permissions, an empty service registry.
//
//   FeatureConstructionEnvironment context;
//   context.construct(module, /*isRunningUITests=*/true);
//   EXPECT_EQ(context.services.mail, module.manager());

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveAccessibilityTrust.h"
#include "Platform/InactiveFullDiskAccessAuthorization.h"
#include "Support/InMemoryUserDefaults.h"

namespace larkspire::testing {

struct FeatureConstructionEnvironment {
    InMemoryUserDefaults defaults;
    ManualScheduler scheduler;
    InactiveFullDiskAccessAuthorization fullDiskAccess;
    InactiveAccessibilityTrust accessibility;
    FeatureServiceRegistry services;

    FeatureEnvironment environment(bool isRunningUITests)
    {
        return FeatureEnvironment {.defaults = defaults,
            .scheduler = scheduler,
            .notifications = NotificationCenter::defaultCenter(),
            .fullDiskAccess = fullDiskAccess,
            .accessibility = accessibility,
            .services = services,
            .isRunningUITests = isRunningUITests,
            .settings = nullptr,
            .localDataStore = {},
            .keychain = nullptr,
            .notchViewModel = {},
            .priorityEngine = nullptr,
            .softwareUpdater = nullptr,
            .localDataController = {},
            .overlays = nullptr,
            .screens = nullptr,
            .motion = nullptr,
            .notchScreenFrame = {},
            .homePages = {}};
    }

    // Runs the construction steps `module` declares, as the composition root runs a feature's.
    template <typename Module> void construct(Module& module, bool isRunningUITests)
    {
        FeatureConstruction construction;
        module.declareConstruction(construction);
        FeatureEnvironment made = environment(isRunningUITests);
        construction.run(made);
    }
};

} // namespace larkspire::testing
