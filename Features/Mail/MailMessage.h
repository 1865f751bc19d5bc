#pragma once

// One new inbox mail, with its sender ready to show. Equal when every field is.

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace larkspire {

struct MailSenderInfo {
    QString displayName;
    // The address, when one could be picked out of the raw sender.
    std::optional<QString> email;
    // The matching contact's picture; only for a known contact that has one.
    std::optional<QByteArray> avatarData;
    bool isKnownContact = false;

    bool operator==(const MailSenderInfo&) const = default;
};

struct MailMessage {
    // Larger means added later; the watcher's position is one of these.
    qint64 rowID = 0;
    // As Mail stores it; empty when there is none.
    QString messageIDHeader;
    // The raw sender text; empty when there is none.
    QString sender;
    QString subject;
    // Mail's plain-text preview; none while Mail has stored none (yet).
    std::optional<QString> summary;
    QDateTime receivedDate;
    MailSenderInfo senderInfo;

    bool operator==(const MailMessage&) const = default;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::MailMessage)
