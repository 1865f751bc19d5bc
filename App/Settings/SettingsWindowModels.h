#pragma once

// What the settings window's root view is created with, built once for the
// window: its view model, the permission controller it hands to the pages,
// and the notch settings pages' model over the application store.

#include "App/Settings/SettingsPermissionController.h"
#include "App/Settings/SettingsRootViewModel.h"
#include "Core/FeatureServices/FeatureModule.h"
#include "Shared/NotchSettings/NotchSettingsModel.h"

#include <QVariantMap>

#include <functional>
#include <memory>

namespace larkspire {

class NotchDisplayCatalog;
class NotificationCenter;
class ScreenProvider;
class SettingsDeepLinkState;
class SettingsViewModel;

class SettingsWindowModels {
public:
    struct Dependencies {
        SettingsViewModel& settings;
        const NotchDisplayCatalog& displays;
        const ScreenProvider& screens;
        std::shared_ptr<const PrivacyPermissionProbe> permissions;
        NotificationCenter& notifications;
        SettingsDeepLinkState& deepLinks;
        QList<FeatureSettingsPage> featurePages;
        std::function<bool()> saveWrites;
    };

    explicit SettingsWindowModels(Dependencies dependencies);

    SettingsRootViewModel& root() { return *root_; }
    SettingsPermissionController& permissions() { return permissions_; }
    // The root view's initial properties.
    QVariantMap rootProperties();

private:
    NotchSettingsModel notchSettings_;
    SettingsPermissionController permissions_;
    std::unique_ptr<SettingsRootViewModel> root_;
};

} // namespace larkspire
