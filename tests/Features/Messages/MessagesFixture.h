#pragma once

// The tables and columns of the Messages app's chat.db that the reader relies
// on, in WAL mode, with two handles and two chats (one of two people).

namespace larkspire::testing {

inline constexpr const char* messagesDatabaseSchema = R"(
            PRAGMA journal_mode = WAL;
            CREATE TABLE message (ROWID INTEGER PRIMARY KEY, text TEXT, attributedBody BLOB, date INTEGER,
                handle_id INTEGER, is_from_me INTEGER, associated_message_guid TEXT, item_type INTEGER,
                group_action_type INTEGER);
            CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT);
            CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, display_name TEXT);
            CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);
            CREATE TABLE chat_handle_join (chat_id INTEGER, handle_id INTEGER);
            CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, transfer_name TEXT, mime_type TEXT,
                uti TEXT, hide_attachment INTEGER);
            CREATE TABLE message_attachment_join (ROWID INTEGER PRIMARY KEY, message_id INTEGER, attachment_id INTEGER);
            INSERT INTO handle VALUES (1, '+15550001'), (2, 'ann@example.com');
            INSERT INTO chat VALUES (1, '+15550001', ''), (2, 'chat42', 'Climbing');
            INSERT INTO chat_handle_join VALUES (1, 1), (2, 1), (2, 2);
)";

} // namespace larkspire::testing
