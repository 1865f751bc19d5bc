#pragma once

// The program's composition root with the notifications hub and its four
// sources, each over the inactive platform of UI tests, or over the given
// volume source for the drives; Messages reads the given database, if any.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"
#include "Features/Mail/MailFeatureModule.h"
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/Notifications/NotchNotificationsEventsHandler.h"
#include "Features/Notifications/NotificationsFeatureModule.h"
#include "Features/Notifications/NotificationsListModel.h"
#include "Features/Notifications/NotificationsNotchContent.h"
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

inline FeatureModuleList notificationsModules(
    NotificationsModules& made, VolumeSourceFactory makeVolumes, std::optional<QString> messagesDatabase)
{
    auto mail = std::make_unique<MailFeatureModule>(MailPlatformFactory {});
    auto messages = std::make_unique<MessagesFeatureModule>(MessagesPlatformFactory {}, std::move(messagesDatabase));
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
    explicit NotificationsTestContainer(bool isRunningUITests = true, VolumeSourceFactory makeVolumes = {},
        std::optional<QString> messagesDatabase = std::nullopt)
        : container(defaults, isRunningUITests, std::nullopt,
              notificationsModules(
                  modules,
                  makeVolumes ? std::move(makeVolumes) : [] { return std::make_unique<InactiveVolumeSource>(); },
                  std::move(messagesDatabase)))
    {
        container.notchEventCoordinator();
    }

    NotchViewModel& notch() { return container.notchViewModel(); }
    // What a hub of the test's own needs, with no actions, banners or playback: a test sets what it follows.
    NotchNotificationsEventsHandler::Dependencies hubDependencies()
    {
        return {.notchViewModel = notch(),
            .settingsViewModel = container.settingsViewModel(),
            .settings = *modules.hub->settings(),
            .openMessage = {},
            .openMail = {},
            .openSystemNotification = {},
            .openVolume = {},
            .ejectVolume = {},
            .interceptor = nullptr,
            .audioPlayback = nullptr};
    }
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
    // The rows of the notice queue on screen once the engine settled; empty: none.
    QVariantList shownRows()
    {
        settle();
        const NotchContentPointer& shown = notch().notchModel().temporaryNotificationContent;
        if (!shown || shown->id() != NotificationsNotchContent::contentID()) {
            return {};
        }
        auto* model = qobject_cast<NotificationsListModel*>(shown->makeView().model.data());
        return model ? model->rows() : QVariantList();
    }

    InMemoryUserDefaults defaults;
    NotificationsModules modules;
    AppContainer container;
};

} // namespace larkspire::testing
