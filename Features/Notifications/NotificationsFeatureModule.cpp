/*
 * Builds the settings store, its pages and the handler, then feeds the handler from the source
 * features. Work comes in steps: construction creates the store, the database lookup and the
 * workspace; the handlers phase builds the handler from them; the observations phase connects the
 * mail, message and drive callbacks to it. A step whose input is absent does nothing, so without a
 * settings view model no handler is built and no callbacks are connected. Banners take another
 * way, through the interceptor given to the handler.
 */
#include "NotificationsFeatureModule.h"

#include "NotchNotificationsEventsHandler.h"
#include "NotificationSourceDatabases.h"
#include "NotificationsSettingsStore.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"
#include "Features/ExternalDrives/ExternalDrivesMonitor.h"
#include "Features/Mail/MailFeatureModule.h"
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/SystemNotifications/SystemNotificationsFeatureModule.h"
#include "Foundation/MainThread.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QPointer>

namespace larkspire {

// Only stores its arguments; the source features stay owned elsewhere and are reached through
// plain pointers, while the workspace is made during construction.
NotificationsFeatureModule::NotificationsFeatureModule(
    NotificationSources sources, std::function<std::unique_ptr<DesktopWorkspace>()> makeWorkspace)
    : sources_(sources), makeWorkspace_(std::move(makeWorkspace))
{
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares ahead.
NotificationsFeatureModule::~NotificationsFeatureModule() = default;

std::optional<FeatureSettingsPage> NotificationsFeatureModule::settingsPage() const
{
    // The properties are a function, so settings_ is read when they are asked for and not when the
    // page is declared; before construction it would be null.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.notifications.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/NotificationsSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::notifications,
        .properties
        = [this] { return QVariantMap {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(settings_.get())}}; },
        .place = QString(),
        .windowModels = {},
    };
}

// The place serves both as the page's position and as its reset group, so it must equal the name
// under which declareConstruction() registers the reset.
FeatureSettingsPage NotificationsFeatureModule::sourcePage(
    const QString& place, const QString& titleKey, const QString& view, bool withDatabases) const
{
    return FeatureSettingsPage {
        .titleKey = titleKey,
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/") + view),
        .resetGroup = SettingsViewModel::ResetGroup(place),
        .properties =
            [this, withDatabases] {
                QVariantMap properties {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(settings_.get())}};
                if (withDatabases) {
                    // Refreshing before the object is handed over lets the page start with current
                    // answers. This needs construction to have run, since databases_ is used
                    // without a check.
                    databases_->refresh();
                    properties.insert(QStringLiteral("databases"), QVariant::fromValue<QObject*>(databases_.get()));
                }
                return properties;
            },
        .place = place,
        .windowModels = {},
    };
}

QList<FeatureSettingsPage> NotificationsFeatureModule::settingsSubPages() const
{
    // Only Mail and Messages ask for the databases object; the views of the other two pages
    // receive the settings alone.
    return {
        sourcePage(QStringLiteral("systemNotifications"), QStringLiteral("settings.notifications.system.title"),
            QStringLiteral("SystemNotificationsSettingsView.qml"), false),
        sourcePage(QStringLiteral("appleMail"), QStringLiteral("settings.notifications.appleMail.title"),
            QStringLiteral("AppleMailNotificationsSettingsView.qml"), true),
        sourcePage(QStringLiteral("messages"), QStringLiteral("settings.notifications.messages.title"),
            QStringLiteral("MessagesNotificationsSettingsView.qml"), true),
        sourcePage(QStringLiteral("externalDrives"), QStringLiteral("settings.notifications.externalDrives.title"),
            QStringLiteral("ExternalDrivesNotificationsSettingsView.qml"), false),
    };
}

void NotificationsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("notificationsSettings"), [this](FeatureEnvironment& environment) {
        settings_ = std::make_unique<NotificationsSettingsStore>(environment.defaults);
        settings_->fillSourceSwitches(environment.services.notificationSwitches);
        settingsViewModel_ = environment.settings;
        databases_ = std::make_unique<NotificationSourceDatabases>();
        // Without a view model the store still exists, but no resets are registered and
        // buildHandler() later stops early. Each reset looks settings_ up through the module when
        // it runs.
        if (SettingsViewModel* settings = environment.settings) {
            using Group = SettingsViewModel::ResetGroup;
            settings->setReset(Group::notifications, [this] { settings_->reset(); });
            settings->setReset(
                Group(QStringLiteral("systemNotifications")), [this] { settings_->resetSystemNotifications(); });
            settings->setReset(Group(QStringLiteral("appleMail")), [this] { settings_->resetAppleMail(); });
            settings->setReset(Group(QStringLiteral("messages")), [this] { settings_->resetMessages(); });
            settings->setReset(Group(QStringLiteral("externalDrives")), [this] { settings_->resetExternalDrives(); });
        }
        // Testing for an empty factory first matters, because calling an empty std::function
        // throws. Either way the volume callback gets an object to call.
        workspace_ = environment.isRunningUITests || !makeWorkspace_ ? std::make_unique<InactiveDesktopWorkspace>()
                                                                     : makeWorkspace_();
    });
}

void NotificationsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    // The handler is built in the handlers phase because wireIngress(), in the observations phase,
    // takes its address and connects nothing if it is missing.
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("notifications"),
        [this](NotchEventCoordinator& coordinator) { buildHandler(coordinator); });
    wiring.add(NotchFeatureWiring::Phase::observations, QStringLiteral("notificationIngress"),
        [this](NotchEventCoordinator& coordinator) { wireIngress(coordinator); });
}

void NotificationsFeatureModule::buildHandler(NotchEventCoordinator& coordinator)
{
    if (!settings_ || !settingsViewModel_) {
        return;
    }
    // The managers are looked up once, here, and the callbacks keep the resulting pointers; a
    // manager that appears later is not picked up.
    MailManager* mail = sources_.mail ? sources_.mail->manager() : nullptr;
    MessagesManager* messages = sources_.messages ? sources_.messages->manager() : nullptr;
    // The monitor is held through a QPointer, which turns null if the monitor is destroyed, so a
    // late eject request then does nothing.
    const QPointer<ExternalDrivesMonitor> drives(
        sources_.externalDrives ? sources_.externalDrives->monitor() : nullptr);
    SystemNotificationsInterceptor* banners
        = sources_.systemNotifications ? sources_.systemNotifications->interceptor() : nullptr;
    // The handler keeps references to the settings and the callback keeps a plain workspace
    // pointer. Both are safe at teardown because handler_ is declared last in the class and so is
    // destroyed first. A missing mail manager makes openMail return false, as if no program took
    // the message.
    handler_ = std::make_unique<NotchNotificationsEventsHandler>(NotchNotificationsEventsHandler::Dependencies {
        .notchViewModel = coordinator.notchViewModel(),
        .settingsViewModel = *settingsViewModel_,
        .settings = *settings_,
        .openMessage =
            [messages](const MessagesMessage& message) {
                if (messages) {
                    messages->open(message);
                }
            },
        .openMail = [mail](const MailMessage& message) { return mail && mail->open(message); },
        .openSystemNotification =
            [banners](const SystemNotificationModel& notification) {
                if (banners) {
                    banners->open(notification);
                }
            },
        .openVolume = [workspace = workspace_.get()](const QUrl& volume) { workspace->openURL(volume); },
        .ejectVolume =
            [drives](const QUrl& volume) {
                if (drives) {
                    drives->ejectDrive(volume);
                }
            },
        .interceptor = banners,
        .audioPlayback = sources_.messages ? sources_.messages->audioPlayback() : nullptr,
    });
}

void NotificationsFeatureModule::wireIngress(NotchEventCoordinator& coordinator)
{
    if (!handler_) {
        return;
    }
    // Events that come during onboarding are dropped, not replayed.
    NotchEventCoordinator* gate = &coordinator;
    NotchNotificationsEventsHandler* handler = handler_.get();
    // Each source is connected on its own, so one missing manager leaves the others working.
    // Assigning the callback replaces whatever the manager held before.
    if (MailManager* mail = sources_.mail ? sources_.mail->manager() : nullptr) {
        mail->onMessageReceived = weakly(gate, [this, gate, handler](const MailMessage& message) {
            if (gate->isOnboardingActive()) {
                return;
            }
            // The observer runs ahead of the handler, which is where the source switches are
            // applied, so it also sees mail whose notices are switched off. It is read at each
            // message and may therefore be set after the wiring.
            if (onMailObserved) {
                onMailObserved(message);
            }
            handler->handleMailMessage(message);
        });
    }
    if (MessagesManager* messages = sources_.messages ? sources_.messages->manager() : nullptr) {
        messages->onMessageReceived = weakly(gate, [gate, handler](const MessagesMessage& message) {
            if (!gate->isOnboardingActive()) {
                handler->handleMessagesMessage(message);
            }
        });
    }
    // Drive events pass the same onboarding check, made when the event arrives, so they start to
    // show as soon as onboarding ends.
    if (ExternalDrivesMonitor* drives = sources_.externalDrives ? sources_.externalDrives->monitor() : nullptr) {
        drives->onDriveEvent = weakly(gate, [gate, handler](const ExternalDriveModel& drive) {
            if (!gate->isOnboardingActive()) {
                handler->handleExternalDriveEvent(drive);
            }
        });
    }
}

} // namespace larkspire
