/*
 * Joins the database watcher to a single callback and turns a clicked message into something the
 * desktop can open. Messages arrive as notifications rather than by a direct call, so the
 * subscription and the watcher are started and stopped together. The subscription doubles as the
 * record of whether monitoring is on.
 */
#include "MailManager.h"

#include "Foundation/NotificationCenter.h"

#include <QRegularExpression>

namespace larkspire {

MailManager::MailManager(std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler,
    DesktopWorkspace& workspace, ApplicationActivator& applications, const FullDiskAccessAuthorization& fullDiskAccess,
    QObject* parent)
    : QObject(parent),
      reader_(reader),
      watcher_(std::move(reader), scheduler),
      workspace_(workspace),
      applications_(applications),
      fullDiskAccess_(fullDiskAccess)
{
}

MailManager::~MailManager()
{
    stopMonitoring();
}

void MailManager::startMonitoring()
{
    if (observer_) {
        return;
    }
    // Subscribes before the watcher starts, so that no message is posted while nobody listens. The
    // callback is looked up on delivery and may be set or replaced later; without one the message
    // is dropped.
    observer_ = NotificationCenter::defaultCenter().observe(
        mailDatabaseDidReceiveMessage, this, [this](const Notification& notification) {
            const QVariant object = notification.userInfo.value(QStringLiteral("message"));
            if (object.metaType() == QMetaType::fromType<MailMessage>() && onMessageReceived) {
                onMessageReceived(object.value<MailMessage>());
            }
        });
    watcher_.startMonitoring();
}

void MailManager::stopMonitoring()
{
    watcher_.stopMonitoring();
    observer_.reset();
}

std::optional<QUrl> MailManager::messageURL(const QString& messageIDHeader)
{
    static const QRegularExpression messageID(QStringLiteral("^<[^<>@\\s\\p{Cc}]+@[^<>@\\s\\p{Cc}]+>$"));
    if (!messageID.match(messageIDHeader).hasMatch()) {
        return std::nullopt;
    }
    const QUrl url
        = QUrl::fromEncoded(QByteArray("message:" + QUrl::toPercentEncoding(messageIDHeader, "@")), QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

bool MailManager::open(const MailMessage& message)
{
    // A missing permission, an unusable header and a link the desktop refuses all end in opening
    // the application instead.
    if (fullDiskAccess_.hasPermission()) {
        if (const std::optional<QUrl> url = messageURL(message.messageIDHeader); url && workspace_.openURL(*url)) {
            return true;
        }
    }
    return openMailApplication();
}

bool MailManager::openMailApplication()
{
    return applications_.openOrActivate(mailApplicationID);
}

} // namespace larkspire
