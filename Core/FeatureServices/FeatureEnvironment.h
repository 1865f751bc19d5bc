#pragma once

// What a feature's construction steps are built from: the long-lived services
// of the composition root. `settings` is absent in the steps that the
// composition order runs before the settings view model exists. A feature
// whose monitor the shared monitoring rules drive hands it to the shell
// through `services` (its slot there names it).

#include "Core/FeatureServices/FeatureHomePage.h"
#include "Core/FeatureServices/FeatureServiceRegistry.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Scheduler.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/FullDiskAccessAuthorization.h"

#include <QRectF>

#include <functional>
#include <optional>

namespace larkspire {

class KeychainVault;
class LocalDataController;
class LocalDataStore;
class LockScreenManager;
class MotionPreferences;
class NotchViewModel;
class OverlayWindowSystem;
class PriorityEngine;
class ScreenProvider;
class SettingsViewModel;
class SoftwareUpdater;
class UserDefaults;

struct FeatureEnvironment {
    UserDefaults& defaults;
    Scheduler& scheduler;
    NotificationCenter& notifications;
    const FullDiskAccessAuthorization& fullDiskAccess;
    const AccessibilityTrust& accessibility;
    FeatureServiceRegistry& services;
    // Under tests the features build their inactive twins.
    bool isRunningUITests = false;
    SettingsViewModel* settings = nullptr;
    // The local database, opened on the first call; null when it cannot open.
    std::function<LocalDataStore*()> localDataStore;
    KeychainVault* keychain = nullptr;
    // The notch's view model (built on the first call, after the settings step)
    // and the one priority engine, for the Smart candidates.
    std::function<NotchViewModel&()> notchViewModel;
    PriorityEngine* priorityEngine = nullptr;
    // The program's one updater.
    SoftwareUpdater* softwareUpdater = nullptr;
    // The one controller of local data deletion, built once every construction step ran.
    std::function<LocalDataController*()> localDataController;
    // What a feature's own windows are made with: the desktop's overlay windows
    // and screens, the motion preferences its QML engine provides, and the frame
    // of the screen that shows the notch (desktop coordinates; none when no
    // screen qualifies). Null where the program builds no windows.
    OverlayWindowSystem* overlays = nullptr;
    const ScreenProvider* screens = nullptr;
    MotionPreferences* motion = nullptr;
    std::function<std::optional<QRectF>()> notchScreenFrame;
    // The home pages the features fill (FeatureModule::homePage()).
    QList<FeatureHomePage> homePages;
    // The one lock-screen manager, whose sound player the lock-screen feature gives it.
    LockScreenManager* lockScreenManager = nullptr;
};

} // namespace larkspire
