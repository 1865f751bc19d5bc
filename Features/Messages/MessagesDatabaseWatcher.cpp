/*
 * Supplies the generic write-ahead-log watcher with what it needs for Messages: a set of reader
 * calls, the rules for when a message is ready, and the log lines. The base class decides when to
 * read; it asks for the rows past its checkpoint, tests them with isComplete(), and the accepted
 * ones are posted through the default NotificationCenter. The closures copy the shared pointer to
 * the reader and so keep it alive as long as they exist.
 */
#include "MessagesDatabaseWatcher.h"

#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesWatcher, "larkspire.feature.messages")

namespace {

using MessagesWatch = WriteAheadLogDatabaseWatcher<MessagesMessage>;

MessagesWatch::Database messagesDatabase(const std::shared_ptr<const MessagesDatabaseReader>& reader)
{
    return {
        .path = [reader] { return reader->databasePath(); },
        .latestRowID = [reader] { return reader->latestRowID(); },
        .rowsAfter = [reader](qint64 after) -> std::optional<MessagesWatch::Rows> {
            // The highest row is read before the messages, so a row written between the two reads
            // is not passed over. With `after` 100 and a highest row of 105, messages 101 and 103
            // move the checkpoint to 105; had 106 arrived in between and been returned, it would
            // be 106.
            const std::optional<qint64> latest = reader->latestRowID();
            // An unreadable highest row counts as nothing new: the checkpoint stays at `after`,
            // and a later read covers the same rows.
            if (!latest || *latest <= after) {
                return MessagesWatch::Rows {after, {}};
            }
            std::optional<QList<MessagesMessage>> messages = reader->messages(after);
            if (!messages) {
                qCWarning(lcMessagesWatcher) << "Could not read new Messages rows";
                return std::nullopt;
            }
            // Past the incoming rows the query leaves out (reactions, system items) too.
            const qint64 reached = std::max(*latest, messages->isEmpty() ? after : messages->constLast().rowID);
            return MessagesWatch::Rows {reached, std::move(*messages)};
        },
        .row = [reader](qint64 rowID) { return reader->message(rowID); },
        .rowID = [](const MessagesMessage& message) { return message.rowID; },
    };
}

void noteMessagesWatch(MessagesWatch::Note note, qint64 rowID)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new note. `rowID` is used only for the two dropped-row notes.
    switch (note) {
    case MessagesWatch::Note::baselineUnreadable:
        qCWarning(lcMessagesWatcher) << "Could not initialize Messages RowID checkpoint";
        return;
    case MessagesWatch::Note::started:
        qCInfo(lcMessagesWatcher) << "Started monitoring Messages database";
        return;
    case MessagesWatch::Note::stopped:
        qCInfo(lcMessagesWatcher) << "Stopped monitoring Messages database";
        return;
    case MessagesWatch::Note::databaseMissing:
        qCWarning(lcMessagesWatcher) << "Messages database was not found";
        return;
    case MessagesWatch::Note::earlierRowSkipped:
        qCDebug(lcMessagesWatcher) << "Ignoring Messages row received before monitoring started";
        return;
    case MessagesWatch::Note::incompleteRowDropped:
        qCInfo(lcMessagesWatcher) << "Ignoring incomplete Messages row" << rowID;
        return;
    case MessagesWatch::Note::vanishedRowDropped:
        qCInfo(lcMessagesWatcher) << "Ignoring unavailable Messages row" << rowID;
        return;
    case MessagesWatch::Note::logUnwatchable:
    case MessagesWatch::Note::watching:
        return;
    }
}

} // namespace

MessagesDatabaseWatcher::MessagesDatabaseWatcher(
    std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler, QObject* parent)
    : WriteAheadLogDatabaseWatcher(messagesDatabase(reader),
          Behaviour {
              .isComplete = &MessagesDatabaseWatcher::isComplete,
              // After the last re-read a message with content is shown, its missing attachment or not.
              .isPostedIncomplete = [](const MessagesMessage& message) { return !message.parts.isEmpty(); },
              .postsVanishedRows = false,
              .receivedDate = [](const MessagesMessage& message) { return message.receivedDate; },
              .waitsForTheDatabase = false,
              .readsWhenWatchIsMade = true,
              .post =
                  [](const MessagesMessage& message) {
                      NotificationCenter::defaultCenter().post(messagesDatabaseDidReceiveMessage, nullptr,
                          {{QStringLiteral("message"), QVariant::fromValue(message)}});
                  },
              .note = &noteMessagesWatch,
          },
          scheduler, QStringLiteral("com.larkspire.messages-database-watcher"), parent)
{
}

bool MessagesDatabaseWatcher::isComplete(const MessagesMessage& message)
{
    // std::all_of is true for an empty list, so emptiness is tested first. A text part yields no
    // attachment and passes; text plus an image without a file is incomplete, yet still posted
    // after the last re-read because its parts are not empty.
    return !message.parts.isEmpty() && std::all_of(message.parts.cbegin(), message.parts.cend(), [](const auto& part) {
        const auto* attachment = std::get_if<MessagesAttachment>(&part);
        return attachment == nullptr || attachment->fileURL.has_value();
    });
}

} // namespace larkspire
