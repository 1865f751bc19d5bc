#pragma once

// What the notice rows show of a mail, a message or a banner, as the values
// their views bind to: texts trimmed, the time as hour and minute of the
// locale's short time format, a sender's picture as a PNG data URL only when
// its data decodes as an image (else the initials are shown), and the
// words for an attachment as localisation keys.

#include "AppNotificationItem.h"

#include <QVariantMap>

namespace larkspire::NotificationRowFields {

QVariantMap mail(const MailMessage& mail);
QVariantMap message(const MessagesMessage& message);
QVariantMap system(const SystemNotificationModel& notification);

// The first characters of the first two words; "?" when there are none.
QString initials(const QString& displayName);
// Hour and minute in the locale's short time format.
QString timeText(const QDateTime& date);
// Empty when the data is absent or not an image.
QString avatarSource(const std::optional<QByteArray>& data);

} // namespace larkspire::NotificationRowFields
