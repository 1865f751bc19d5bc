#pragma once

// The program's composition root with the notifications hub and its four
// sources, each over the inactive platform of UI tests, or over the given
// volume source for the drives.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"
#include "Features/Mail/MailFeatureModule.h"
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/Notifications/NotificationsFeatureModule.h"
#include "Features/SystemNotifications/SystemNotificationsFeatureModule.h"
#include "Platform/InactiveVolumeSource.h"

#include "Support/InMemoryUserDefaults.h"

#include <QTest>

namespace larkspire::testing {

struct NotificationsModules {
    MailFeatureModule* mail = nullptr;
    MessagesFeatureModule* messages = nullptr;
    ExternalDrivesFeatureModule* drives = nullptr;
    SystemNotificationsFeatureModule* banners = nullptr;
    NotificationsFeatureModule* hub = nullptr;
};

inline FeatureModuleList notificationsModules(NotificationsModules& made, VolumeSourceFactory makeVolumes)
{
    auto mail = std::make_unique<MailFeatureModule>(MailPlatformFactory {});
    auto messages = std::make_unique<MessagesFeatureModule>(MessagesPlatformFactory {});
    auto drives = std::make_unique<ExternalDrivesFeatureModule>(std::move(makeVolumes));
    auto banners = std::make_unique<SystemNotificationsFeatureModule>(
        [] { return SystemNotificationsFeatureModule::inactivePlatform(); });
    auto hub = std::make_unique<NotificationsFeatureModule>(
        NotificationSources {mail.get(), messages.get(), drives.get(), banners.get()});
    made = {mail.get(), messages.get(), drives.get(), banners.get(), hub.get()};
    FeatureModuleList modules;
    modules.push_back(std::move(mail));
    modules.push_back(std::move(messages));
    modules.push_back(std::move(drives));
    modules.push_back(std::move(banners));
    modules.push_back(std::move(hub));
    return modules;
}

class NotificationsTestContainer {
public:
    explicit NotificationsTestContainer(bool isRunningUITests = true, VolumeSourceFactory makeVolumes = {})
        : container(defaults, isRunningUITests, std::nullopt,
            notificationsModules(
                modules,
                makeVolumes ? std::move(makeVolumes) : [] { return std::make_unique<InactiveVolumeSource>(); }))
    {
        container.notchEventCoordinator();
    }

    NotchViewModel& notch() { return container.notchViewModel(); }
    // Lets the engine finish what it was sent.
    bool settle()
    {
        const NotchEngine& engine = notch().engine();
        return QTest::qWaitFor([&engine] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); });
    }
    // The id of the temporary notification on screen once the engine settled; empty: none.
    QString shownID()
    {
        settle();
        const NotchContentPointer& shown = notch().notchModel().temporaryNotificationContent;
        return shown ? shown->id() : QString();
    }

    InMemoryUserDefaults defaults;
    NotificationsModules modules;
    AppContainer container;
};

} // namespace larkspire::testing
