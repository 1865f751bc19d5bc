#pragma once

// The settings window's models over settings of a test's own (in memory, or
// on a file under `folder`): the real settings view model, no screens, the
// given permission probe and feature pages.

#include "App/Settings/SettingsDeepLinkState.h"
#include "App/Settings/SettingsWindowModels.h"
#include "Core/Settings/SettingsFakes.h"
#include "Platform/FixedScreenProvider.h"
#include "Platform/InactivePrivacyPermissionProbe.h"
#include "Support/InMemoryUserDefaults.h"

#include <memory>

namespace larkspire::testing {

struct SettingsWindowTestModels {
    explicit SettingsWindowTestModels(NotificationCenter& notifications, SettingsDeepLinkState& deepLinks,
        QList<FeatureSettingsPage> featurePages = {},
        std::shared_ptr<const PrivacyPermissionProbe> probe = std::make_shared<InactivePrivacyPermissionProbe>())
        : models({
              .settings = settings,
              .displays = fakes.displays,
              .screens = screens,
              .permissions = std::move(probe),
              .notifications = notifications,
              .deepLinks = deepLinks,
              .featurePages = std::move(featurePages),
              .saveWrites = [] { return true; },
          })
    {
    }

    InMemoryUserDefaults defaults;
    FakeServices fakes;
    FixedScreenProvider screens;
    SettingsViewModel settings {defaults, fakes.services()};
    SettingsWindowModels models;
};

} // namespace larkspire::testing
