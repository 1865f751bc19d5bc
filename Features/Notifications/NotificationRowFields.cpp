/*
 * Flattens a mail, a message or a banner into a QVariantMap that a notice row can bind to. Each of
 * the three builders takes its time from timeText(); mail() and message() also send both the
 * picture from avatarSource() and the initials, so the row has a fallback when the picture is
 * empty. message() does the most work: it sorts the message's parts into text, previews and one
 * audio attachment, then picks the layout from what it found. Nothing is kept between calls but a
 * MIME database.
 */
#include "NotificationRowFields.h"

#include "Shared/Localisation/ClockTimeText.h"
#include "Shared/Runtime/FileThumbnailImageProvider.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QMimeDatabase>
#include <QVariantList>

namespace larkspire::NotificationRowFields {

namespace {

// These strings go out as the "kind" field and also end the localisation keys built below. A file,
// like a value outside the listed kinds, leaves the switch and gives "file".
QString attachmentKindName(MessagesAttachment::Kind kind)
{
    switch (kind) {
    case MessagesAttachment::Kind::image:
        return QStringLiteral("image");
    case MessagesAttachment::Kind::video:
        return QStringLiteral("video");
    case MessagesAttachment::Kind::audio:
        return QStringLiteral("audio");
    case MessagesAttachment::Kind::file:
        break;
    }
    return QStringLiteral("file");
}

// The localisation key of an attachment's word, or its file name.
QVariantMap attachmentPreviewWord(const MessagesAttachment& attachment)
{
    // Only a plain file is shown by its own name; without one it falls through to the key
    // "messages.notification.file".
    if (attachment.kind == MessagesAttachment::Kind::file && attachment.filename && !attachment.filename->isEmpty()) {
        return {{QStringLiteral("text"), QVariant(*attachment.filename)}};
    }
    // An image's key ends in "photo" although its kind name is "image", so the two must not be
    // merged; a video gives "messages.notification.video".
    const QString word = attachment.kind == MessagesAttachment::Kind::image ? QStringLiteral("photo")
                                                                            : attachmentKindName(attachment.kind);
    return {{QStringLiteral("key"), QVariant(QStringLiteral("messages.notification.") + word)}};
}

// Images and videos with a file show it through the thumbnail provider; the rest need none.
QString thumbnailSource(MessagesAttachment::Kind kind, const QString& path)
{
    if (path.isEmpty() || (kind != MessagesAttachment::Kind::image && kind != MessagesAttachment::Kind::video)) {
        return QString();
    }
    return FileThumbnailImageProvider::source(kind == MessagesAttachment::Kind::image
            ? FileThumbnailImageProvider::Kind::image
            : FileThumbnailImageProvider::Kind::video,
        path);
}

QVariantMap attachmentFields(const MessagesAttachment& attachment)
{
    static const QMimeDatabase mimeTypes;
    // A missing URL, or one that is not a local file, gives an empty path, which in turn leaves
    // the icon name and thumbnail source empty.
    const QString path = attachment.fileURL ? attachment.fileURL->toLocalFile() : QString();
    // Looking up the MIME type by path may read the file's content as well as its name, and this
    // happens during the call.
    return {
        {QStringLiteral("id"), attachment.id},
        {QStringLiteral("kind"), attachmentKindName(attachment.kind)},
        {QStringLiteral("path"), path},
        {QStringLiteral("iconName"), path.isEmpty() ? QString() : mimeTypes.mimeTypeForFile(path).iconName()},
        {QStringLiteral("filename"), attachment.filename.value_or(QString())},
        {QStringLiteral("thumbnailSource"), thumbnailSource(attachment.kind, path)},
    };
}

// A group's name wins over the sender's, but only if something is left after trimming; otherwise
// the title is the sender's display name.
QString messageTitle(const MessagesMessage& message)
{
    if (message.conversation && message.conversation->isGroup) {
        const QString name = trimmedText(message.conversation->displayName);
        if (!name.isEmpty()) {
            return name;
        }
    }
    return message.sender.displayName;
}

} // namespace

QString initials(const QString& displayName)
{
    // Skipping empty parts guarantees that each word has a first character for at(0) below. "Ada
    // Maria Byron" gives "AM", with the case kept as written, and a name of spaces alone gives
    // "?".
    const QStringList words = displayName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString result;
    for (qsizetype index = 0; index < std::min<qsizetype>(2, words.size()); ++index) {
        const QString& word = words.at(index);
        // A character outside the basic plane is two UTF-16 units.
        result += word.left(word.at(0).isHighSurrogate() ? 2 : 1);
    }
    return result.isEmpty() ? QStringLiteral("?") : result;
}

QString timeText(const QDateTime& date)
{
    // The date is moved to local time first, so one stored in UTC shows the hour of the user's
    // clock.
    return ClockTimeText::hourAndMinute(date.toLocalTime().time(), QLocale());
}

QString avatarSource(const std::optional<QByteArray>& data)
{
    if (!data) {
        return {};
    }
    // The format is detected from the bytes, and the picture is encoded again as PNG so that the
    // data URL's declared type holds whatever came in.
    const QImage image = QImage::fromData(*data);
    if (image.isNull()) {
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QVariantMap mail(const MailMessage& mail)
{
    return {
        {QStringLiteral("senderName"), mail.senderInfo.displayName},
        {QStringLiteral("time"), timeText(mail.receivedDate)},
        {QStringLiteral("subject"), mail.subject.trimmed()},
        {QStringLiteral("summary"), trimmedText(mail.summary)},
        {QStringLiteral("isKnownContact"), mail.senderInfo.isKnownContact},
        {QStringLiteral("avatarSource"), avatarSource(mail.senderInfo.avatarData)},
        {QStringLiteral("initials"), initials(mail.senderInfo.displayName)},
    };
}

// Walks the parts once, in order. Text followed by an image and a playable audio gives the layout
// "audio", yet "attachments" still carries the image.
QVariantMap message(const MessagesMessage& message)
{
    QStringList texts;
    QVariantList previews;
    std::optional<MessagesAttachment> firstAttachment;
    std::optional<MessagesAttachment> audio;
    for (const MessagesMessagePart& part : message.parts) {
        if (const QString* text = std::get_if<QString>(&part)) {
            texts.append(*text);
            continue;
        }
        const MessagesAttachment& attachment = std::get<MessagesAttachment>(part);
        // Audio counts here too, unlike in the previews, so the preview word follows the order of
        // the parts: audio before an image gives "messages.notification.audio".
        if (!firstAttachment) {
            firstAttachment = attachment;
        }
        if (attachment.kind != MessagesAttachment::Kind::audio) {
            // Only the first audio attachment is kept; later ones are neither previewed nor
            // offered for playing.
            previews.append(attachmentFields(attachment));
        } else if (!audio) {
            audio = attachment;
        }
    }
    const QString text = texts.join(QLatin1Char('\n')).trimmed();
    QVariantMap preview {{QStringLiteral("text"), text}};
    // The attachment's word stands in only when the joined text is blank. The map then holds "key"
    // or "text", never both.
    if (text.isEmpty() && firstAttachment) {
        preview = attachmentPreviewWord(*firstAttachment);
    }
    // Without a file the audio does not choose the layout: alone it leaves "regular", beside an
    // image "attachments". A duration of -1.0 means that none is known or nothing can be played.
    const bool playable = audio && audio->fileURL;
    return {
        {QStringLiteral("title"), messageTitle(message)},
        {QStringLiteral("time"), timeText(message.receivedDate)},
        {QStringLiteral("preview"), preview},
        {QStringLiteral("isKnownContact"), message.sender.isKnownContact},
        {QStringLiteral("avatarSource"), avatarSource(message.sender.avatarData)},
        {QStringLiteral("initials"), initials(message.sender.displayName)},
        {QStringLiteral("layout"),
            playable ? QStringLiteral("audio")
                     : (previews.isEmpty() ? QStringLiteral("regular") : QStringLiteral("attachments"))},
        {QStringLiteral("attachments"), previews},
        {QStringLiteral("audioPath"), playable ? audio->fileURL->toLocalFile() : QString()},
        {QStringLiteral("audioDuration"), playable && audio->duration ? *audio->duration : -1.0},
    };
}

QVariantMap system(const SystemNotificationModel& notification)
{
    return {
        {QStringLiteral("appName"), notification.appName},
        {QStringLiteral("title"), notification.title.trimmed()},
        {QStringLiteral("subtitle"), trimmedText(notification.subtitle)},
        {QStringLiteral("body"), trimmedText(notification.body)},
        {QStringLiteral("time"), timeText(notification.receivedDate)},
        {QStringLiteral("appIcon"), notification.appIcon.value_or(QString())},
    };
}

} // namespace larkspire::NotificationRowFields
