#pragma once

// One incoming message of the Messages app as plain values: who sent it, the
// chat it belongs to, when, and its content (its text first, then its visible
// attachments in link order). Equal when every field is.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace larkspire {

struct MessagesSender {
    // The handle (a phone number or an address); empty when the row has none.
    QString identifier;
    QString displayName;
    std::optional<QByteArray> avatarData;
    bool isKnownContact = false;

    bool operator==(const MessagesSender&) const = default;
};

struct MessagesConversation {
    // The chat's own name; empty for a chat never named, none when the row stores none.
    std::optional<QString> displayName;
    bool isGroup = false;

    bool operator==(const MessagesConversation&) const = default;
};

struct MessagesAttachment {
    enum class Kind { image, video, audio, file };

    Kind kind = Kind::file;
    // The attachment's row in decimal.
    QString id;
    // Present only while the file is on disk, as a regular file.
    std::optional<QUrl> fileURL;
    // Audio only; never known from the database.
    std::optional<double> duration;
    // File only: the name to show.
    std::optional<QString> filename;

    bool operator==(const MessagesAttachment&) const = default;
};

// The text (never empty) or one attachment.
using MessagesMessagePart = std::variant<QString, MessagesAttachment>;

struct MessagesMessage {
    qint64 rowID = 0;
    MessagesSender sender;
    std::optional<MessagesConversation> conversation;
    QDateTime receivedDate;
    QList<MessagesMessagePart> parts;

    bool operator==(const MessagesMessage&) const = default;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::MessagesMessage)
