/*
 * Fits a generic write-ahead-log watcher to Mail by handing it functions rather than overriding
 * methods. One group of functions wraps the reader's queries; the other decides when a message is
 * complete and how it is announced. Rows pass from the reader through the base class to the post
 * function, which sends each as a notification. The position reached is not kept here but passed
 * in and returned.
 */
#include "MailDatabaseWatcher.h"

#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcMailWatcher, "larkspire.feature.mail")

namespace {

using MailWatch = WriteAheadLogDatabaseWatcher<MailMessage>;

// Each reading function holds its own share of the reader, so the reader lives as long as these
// functions do, whatever the caller does with its pointer.
MailWatch::Database mailIndex(const std::shared_ptr<const MailDatabaseReader>& reader)
{
    return {
        .path = [reader] { return reader->databasePath(); },
        .latestRowID = [reader] { return reader->latestRowID(); },
        .rowsAfter =
            [reader](qint64 after) {
                // Relies on the reader's ascending order: after 40, rows 42 and 45 give 45 as the
                // position reached. It is taken before the list is moved from.
                QList<MailMessage> messages = reader->messages(after);
                // Nothing read (none new, or the index unreadable) keeps the position.
                const qint64 reached = messages.isEmpty() ? after : messages.constLast().rowID;
                return std::optional<MailWatch::Rows>(MailWatch::Rows {reached, std::move(messages)});
            },
        .row = [reader](qint64 rowID) { return reader->message(rowID); },
        .rowID = [](const MailMessage& message) { return message.rowID; },
    };
}

// There is no default label, so a compiler can warn when a new note has no case here.
void noteMailWatch(MailWatch::Note note)
{
    switch (note) {
    case MailWatch::Note::baselineUnreadable:
        qCWarning(lcMailWatcher) << "Could not read latest Mail RowID";
        return;
    case MailWatch::Note::databaseMissing:
        qCWarning(lcMailWatcher) << "Mail database was not found";
        return;
    case MailWatch::Note::logUnwatchable:
        qCWarning(lcMailWatcher) << "Could not open Mail database WAL file";
        return;
    case MailWatch::Note::watching:
        qCInfo(lcMailWatcher) << "Started watching Mail database WAL file";
        return;
    case MailWatch::Note::started:
    case MailWatch::Note::stopped:
    case MailWatch::Note::earlierRowSkipped:
    case MailWatch::Note::incompleteRowDropped:
    case MailWatch::Note::vanishedRowDropped:
        return;
    }
}

} // namespace

MailDatabaseWatcher::MailDatabaseWatcher(
    std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler, QObject* parent)
    : WriteAheadLogDatabaseWatcher(mailIndex(reader),
          Behaviour {
              .isComplete = [](const MailMessage& message) { return message.summary && !message.summary->isEmpty(); },
              // One whose preview never came is announced without it.
              .isPostedIncomplete = [](const MailMessage&) { return true; },
              .postsVanishedRows = true,
              .receivedDate = {},
              .waitsForTheDatabase = true,
              .readsWhenWatchIsMade = false,
              .post =
                  [](const MailMessage& message) {
                      // MailManager looks up this key and checks for exactly this type, so a
                      // change to either must be made there too.
                      NotificationCenter::defaultCenter().post(mailDatabaseDidReceiveMessage, nullptr,
                          {{QStringLiteral("message"), QVariant::fromValue(message)}});
                  },
              .note = [](Note note, qint64) { noteMailWatch(note); },
          },
          scheduler, QStringLiteral("com.larkspire.mail-database-watcher"), parent)
{
}

} // namespace larkspire
