/*
 * Connects the database watcher to a single callback and turns a click on a message into an opened
 * conversation. While monitoring, posted messages travel from the watcher through
 * NotificationCenter to onMessageReceived. Opening tries a link to the sender first, except for
 * groups, and falls back to the application.
 */
#include "MessagesManager.h"

#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesManager, "larkspire.feature.messages")

MessagesManager::MessagesManager(std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler,
    DesktopWorkspace& workspace, ApplicationActivator& applications, QObject* parent)
    : QObject(parent), watcher_(std::move(reader), scheduler), workspace_(workspace), applications_(applications)
{
}

MessagesManager::~MessagesManager()
{
    stopMonitoring();
}

void MessagesManager::startMonitoring()
{
    // observer_ doubles as the running flag, so a second start does nothing. It is set before the
    // watcher starts, so that the first message posted finds a listener.
    if (observer_) {
        return;
    }
    observer_ = NotificationCenter::defaultCenter().observe(
        messagesDatabaseDidReceiveMessage, this, [this](const Notification& notification) {
            const QVariant object = notification.userInfo.value(QStringLiteral("message"));
            // value<>() could turn a missing or foreign payload into a default message with row 0,
            // hence the type check.
            if (object.metaType() != QMetaType::fromType<MessagesMessage>()) {
                qCWarning(lcMessagesManager) << "Received invalid Messages database notification";
            } else if (onMessageReceived) {
                onMessageReceived(object.value<MessagesMessage>());
            }
        });
    watcher_.startMonitoring();
}

void MessagesManager::stopMonitoring()
{
    watcher_.stopMonitoring();
    observer_.reset();
}

std::optional<QUrl> MessagesManager::conversationURL(const QString& handle)
{
    const QString trimmed = handle.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // '@' and '+' stay as they are, while spaces and other reserved characters are encoded: " +1
    // 555 " becomes "im:+1%20555".
    const QUrl url = QUrl::fromEncoded(QByteArray("im:" + QUrl::toPercentEncoding(trimmed, "@+")), QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

void MessagesManager::open(const MessagesMessage& message)
{
    // The link names only the sender, not the group.
    if (message.conversation && message.conversation->isGroup) {
        openMessagesApplication();
        return;
    }
    const std::optional<QUrl> url = conversationURL(message.sender.identifier);
    if (!url) {
        qCWarning(lcMessagesManager) << "Could not create Messages conversation URL";
        openMessagesApplication();
    } else if (!workspace_.openURL(*url)) {
        qCWarning(lcMessagesManager) << "Could not open Messages conversation";
        openMessagesApplication();
    }
}

void MessagesManager::openMessagesApplication()
{
    if (!applications_.openOrActivate(messagesApplicationID)) {
        qCWarning(lcMessagesManager) << "Could not open Messages application";
    }
}

} // namespace larkspire
