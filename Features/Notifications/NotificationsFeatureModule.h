#pragma once

// The notifications hub: the notification settings with their pages, and the
// handler that shows new mail, messages, captured banners and drive events
// in the notch. It is handed the four source features; a source that is
// absent sends nothing.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/DesktopWorkspace.h"

#include <functional>
#include <memory>

namespace larkspire {

class ExternalDrivesFeatureModule;
class MailFeatureModule;
struct MailMessage;
class MessagesFeatureModule;
class NotchEventCoordinator;
class NotchNotificationsEventsHandler;
class NotificationSourceDatabases;
class NotificationsSettingsStore;
class SystemNotificationsFeatureModule;

struct NotificationSources {
    MailFeatureModule* mail = nullptr;
    MessagesFeatureModule* messages = nullptr;
    ExternalDrivesFeatureModule* externalDrives = nullptr;
    SystemNotificationsFeatureModule* systemNotifications = nullptr;
};

class NotificationsFeatureModule final : public FeatureModule {
public:
    // Without a workspace (and under UI tests) a drive's volume opens nowhere.
    explicit NotificationsFeatureModule(
        NotificationSources sources = {}, std::function<std::unique_ptr<DesktopWorkspace>()> makeWorkspace = {});
    ~NotificationsFeatureModule() override;

    QString name() const override { return QStringLiteral("Notifications"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Notifications"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;
    // The pages of banners, Mail, Messages and drives, each with its own reset.
    QList<FeatureSettingsPage> settingsSubPages() const override;
    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // Absent before the construction ran.
    NotificationsSettingsStore* settings() const { return settings_.get(); }
    // Absent before the notch wiring ran.
    NotchNotificationsEventsHandler* handler() const { return handler_.get(); }

    // Sees every new mail that passes the onboarding gate, before the hub does.
    std::function<void(const MailMessage&)> onMailObserved;

private:
    FeatureSettingsPage sourcePage(
        const QString& place, const QString& titleKey, const QString& view, bool withDatabases) const;
    void buildHandler(NotchEventCoordinator& coordinator);
    void wireIngress(NotchEventCoordinator& coordinator);

    NotificationSources sources_;
    std::function<std::unique_ptr<DesktopWorkspace>()> makeWorkspace_;
    std::unique_ptr<DesktopWorkspace> workspace_;
    SettingsViewModel* settingsViewModel_ = nullptr;
    std::unique_ptr<NotificationsSettingsStore> settings_;
    std::unique_ptr<NotificationSourceDatabases> databases_;
    std::unique_ptr<NotchNotificationsEventsHandler> handler_;
};

} // namespace larkspire
