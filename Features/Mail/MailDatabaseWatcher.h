#pragma once

// Notices when Mail adds messages to its envelope index and posts each new
// inbox message once, on the main thread, as the in-process notification
// "mailDatabaseDidReceiveMessage" (userInfo "message"). It polls nothing: it
// watches the database's write-ahead log ("-wal") and reads 0.25 s after the
// last change, only rows above the position reached (the baseline taken at
// start counts as read). A log renamed or deleted is watched again 1 s later,
// and a missing one, or a missing database, is looked for once a second. A
// message without its preview yet is re-read every 0.5 s, at most ten times,
// and then announced as it is. The database is read on the serial queue
// "com.larkspire.mail-database-watcher".

#include "MailDatabaseReader.h"

#include "Core/Data/WriteAheadLogDatabaseWatcher.h"

#include <memory>

namespace larkspire {

inline const QString mailDatabaseDidReceiveMessage = QStringLiteral("mailDatabaseDidReceiveMessage");

class MailDatabaseWatcher final : public WriteAheadLogDatabaseWatcher<MailMessage> {
public:
    MailDatabaseWatcher(
        std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler, QObject* parent = nullptr);
};

} // namespace larkspire
