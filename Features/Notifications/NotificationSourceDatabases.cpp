/*
 * Looks both databases up again and signals only when an answer differs from the last one.
 */
#include "NotificationSourceDatabases.h"

#include "Features/Mail/MailDatabaseReader.h"
#include "Features/Messages/MessagesDatabaseReader.h"

#include <QDir>

namespace larkspire {

void NotificationSourceDatabases::refresh()
{
    const bool mail = MailDatabaseReader::discoverDatabase(QDir::homePath()).has_value();
    const bool messages = MessagesDatabaseReader(nullptr).databasePath().has_value();
    if (mail == isMailFound_ && messages == isMessagesFound_) {
        return;
    }
    // Both answers are stored before the signal, so its listeners read a matching pair.
    isMailFound_ = mail;
    isMessagesFound_ = messages;
    Q_EMIT changed();
}

} // namespace larkspire
