/*
 * Answers questions about a notice by looking at which payload it holds. message(), mail() and
 * system() return null for the other kinds, so each predicate is false for a notice of the wrong
 * kind. rowHeight() builds on these predicates.
 */
#include "AppNotificationItem.h"

namespace larkspire {

namespace {

bool hasAttachment(const MessagesMessage& message, bool audio)
{
    for (const MessagesMessagePart& part : message.parts) {
        const MessagesAttachment* attachment = std::get_if<MessagesAttachment>(&part);
        if (!attachment) {
            continue;
        }
        const bool isAudio = attachment->kind == MessagesAttachment::Kind::audio;
        // Audio counts only with its file there, the other kinds even without: an image whose file
        // is missing still gives a preview.
        if (audio ? isAudio && attachment->fileURL.has_value() : !isAudio) {
            return true;
        }
    }
    return false;
}

} // namespace

QString trimmedText(const std::optional<QString>& text)
{
    return text ? text->trimmed() : QString();
}

QString AppNotificationItem::id() const
{
    // The prefix keeps equal row numbers of the two databases apart: "msg-7" and "mail-7".
    if (const MessagesMessage* found = message()) {
        return QStringLiteral("msg-") + QString::number(found->rowID);
    }
    if (const MailMessage* found = mail()) {
        return QStringLiteral("mail-") + QString::number(found->rowID);
    }
    return QStringLiteral("sys-") + system()->id;
}

bool AppNotificationItem::hasPlayableAudio() const
{
    const MessagesMessage* found = message();
    return found && hasAttachment(*found, true);
}

bool AppNotificationItem::hasAttachmentPreview() const
{
    const MessagesMessage* found = message();
    return found && hasAttachment(*found, false);
}

bool AppNotificationItem::hasMailSummary() const
{
    const MailMessage* found = mail();
    return found && !trimmedText(found->summary).isEmpty();
}

double AppNotificationItem::rowHeight() const
{
    if (const MailMessage* found = mail()) {
        return !found->subject.trimmed().isEmpty() && hasMailSummary() ? 52 : 50;
    }
    if (const SystemNotificationModel* found = system()) {
        return !trimmedText(found->subtitle).isEmpty() && !trimmedText(found->body).isEmpty() ? 52 : 50;
    }
    // Audio without its file, and nothing else attached, gets the plain 50.
    return hasPlayableAudio() || hasAttachmentPreview() ? 64 : 50;
}

} // namespace larkspire
