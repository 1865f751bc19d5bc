#pragma once

// One notice of the notification queue: a Messages message, a mail or a
// captured banner. Its id ("msg-", "mail-" or "sys-" and the source's own id)
// is what the queue tells notices apart by; equality compares the payloads.

#include "Features/Mail/MailMessage.h"
#include "Features/Messages/MessagesMessage.h"
#include "Features/SystemNotifications/SystemNotificationModel.h"

#include <variant>

namespace larkspire {

class AppNotificationItem {
public:
    using Payload = std::variant<MessagesMessage, MailMessage, SystemNotificationModel>;

    explicit AppNotificationItem(Payload payload) : payload_(std::move(payload)) { }

    QString id() const;
    const Payload& payload() const { return payload_; }
    const MessagesMessage* message() const { return std::get_if<MessagesMessage>(&payload_); }
    const MailMessage* mail() const { return std::get_if<MailMessage>(&payload_); }
    const SystemNotificationModel* system() const { return std::get_if<SystemNotificationModel>(&payload_); }

    // A message with an audio attachment whose file is there.
    bool hasPlayableAudio() const;
    // A message with an image, video or file attachment.
    bool hasAttachmentPreview() const;
    // A mail whose summary holds more than white space.
    bool hasMailSummary() const;
    // The row's height in a stack of two.
    double rowHeight() const;

    bool operator==(const AppNotificationItem&) const = default;

private:
    Payload payload_;
};

// Text trimmed of white space and line breaks at both ends.
QString trimmedText(const std::optional<QString>& text);

} // namespace larkspire
