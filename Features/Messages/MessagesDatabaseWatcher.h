#pragma once

// Notices when the Messages app writes new incoming messages and posts each
// one once, on the main thread, as "messagesDatabaseDidReceiveMessage"
// (userInfo "message"). It watches the database's write-ahead log, reads
// 0.25 s after the last change and once whenever the watch is made, keeps a
// checkpoint (the baseline at start counts as read), skips messages dated
// before the start, and holds back a message without content or with an
// attachment whose file is not there yet, re-reading it every 0.5 s up to ten
// times. A log renamed or deleted is watched again 1 s later; a database gone
// leaves the run without a watch until the next start. Reads run on the serial
// queue "com.larkspire.messages-database-watcher".

#include "MessagesDatabaseReader.h"

#include "Core/Data/WriteAheadLogDatabaseWatcher.h"

#include <memory>

namespace larkspire {

inline const QString messagesDatabaseDidReceiveMessage = QStringLiteral("messagesDatabaseDidReceiveMessage");

class MessagesDatabaseWatcher final : public WriteAheadLogDatabaseWatcher<MessagesMessage> {
public:
    MessagesDatabaseWatcher(
        std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler, QObject* parent = nullptr);

    // Content there, and every attachment's file on disk.
    static bool isComplete(const MessagesMessage& message);
};

} // namespace larkspire
