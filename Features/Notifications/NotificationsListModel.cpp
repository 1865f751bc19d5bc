/*
 * Turns a fixed list of notification items into row maps for QML and sends what happens on a row
 * back through the callbacks given at construction. Each row map carries the item's id; a press or
 * a request for a player brings that id back, and it is looked up in the same list before a
 * callback runs. The list does not change after construction, which is what lets the rows be a
 * constant property.
 */
#include "NotificationsListModel.h"

#include "NotificationRowFields.h"

#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

// The source is found by asking for a message, then for mail; anything else is taken as a system
// notification and dereferenced without a check, so an item must hold one of the three.
QVariantMap rowOf(const AppNotificationItem& item, bool isPinned)
{
    QString kind;
    QUrl component;
    QVariantMap fields;
    if (const MessagesMessage* message = item.message()) {
        kind = QStringLiteral("message");
        component = QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.Messages"), QStringLiteral("Views/MessagesNotificationRow.qml"));
        fields = NotificationRowFields::message(*message);
    } else if (const MailMessage* mail = item.mail()) {
        kind = QStringLiteral("mail");
        component = QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.Mail"), QStringLiteral("Views/MailNotificationRow.qml"));
        fields = NotificationRowFields::mail(*mail);
    } else {
        kind = QStringLiteral("system");
        component = QmlModuleImports::url(QStringLiteral("Larkspire.Features.SystemNotifications"),
            QStringLiteral("Views/SystemNotificationRow.qml"));
        fields = NotificationRowFields::system(*item.system());
    }
    return {
        {QStringLiteral("id"), item.id()},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("component"), component},
        {QStringLiteral("height"), isPinned ? item.rowHeight() : 0.0},
        {QStringLiteral("fields"), fields},
    };
}

} // namespace

NotificationsListModel::NotificationsListModel(QList<AppNotificationItem> items, NotificationsNotchCallbacks callbacks)
    : items_(std::move(items)), callbacks_(std::move(callbacks))
{
}

QVariantList NotificationsListModel::rows() const
{
    QVariantList rows;
    for (const AppNotificationItem& item : items_) {
        rows.append(rowOf(item, items_.size() >= 2));
    }
    return rows;
}

// Gives the first match, or null for an unknown id. The pointer leads into items_, so it must not
// outlive the model.
const AppNotificationItem* NotificationsListModel::item(const QString& id) const
{
    const auto found = std::find_if(
        items_.cbegin(), items_.cend(), [&id](const AppNotificationItem& item) { return item.id() == id; });
    return found == items_.cend() ? nullptr : &*found;
}

void NotificationsListModel::open(const QString& id)
{
    const AppNotificationItem* pressed = item(id);
    if (!pressed) {
        return;
    }
    if (const MessagesMessage* message = pressed->message()) {
        // Calling an empty std::function throws, so each callback is tested first and a press
        // without one does nothing.
        if (callbacks_.onOpenMessage) {
            callbacks_.onOpenMessage(*message);
        }
    } else if (const MailMessage* mail = pressed->mail()) {
        if (callbacks_.onOpenMail) {
            callbacks_.onOpenMail(*mail);
        }
    } else if (callbacks_.onOpenSystemNotification) {
        callbacks_.onOpenSystemNotification(*pressed->system());
    }
}

QObject* NotificationsListModel::audioPlayer(const QString& id) const
{
    const AppNotificationItem* row = item(id);
    // The null test comes first because the later ones dereference the row. A row that is not a
    // message, or has no playable audio, has no player either.
    if (!row || !row->message() || !row->hasPlayableAudio() || !callbacks_.audioPlayer) {
        return nullptr;
    }
    return callbacks_.audioPlayer(*row->message());
}

void NotificationsListModel::reportAudioPlayback(bool isPlaying)
{
    if (callbacks_.onAudioPlaybackStateChanged) {
        callbacks_.onAudioPlaybackStateChanged(isPlaying);
    }
}

} // namespace larkspire
