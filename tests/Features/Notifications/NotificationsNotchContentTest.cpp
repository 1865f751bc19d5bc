/*
 * Tests the sizes of the notification rows and of the notch around them, and the values the rows
 * display. Small builders make items from mails, messages and banners, and these are put into a
 * content object that is asked for its size in two forms, the notch and the pill. Heights are
 * given as growth over a base height of 32. The last test checks the row fields directly:
 * initials, time, avatar, title and preview.
 */
#include "Features/Notifications/NotificationsNotchContent.h"
#include "Features/Notifications/NotificationRowFields.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The id is built from row, so row 2 gives mail-2. Pass different rows when a content holds
// several mails.
AppNotificationItem mailItem(const QString& subject, std::optional<QString> summary = std::nullopt, qint64 row = 1)
{
    MailMessage mail;
    mail.rowID = row;
    mail.subject = subject;
    mail.summary = std::move(summary);
    return AppNotificationItem(mail);
}

// A part is either a text or an attachment; the list may mix them.
AppNotificationItem messageItem(QList<MessagesMessagePart> parts, qint64 row = 2)
{
    MessagesMessage message;
    message.rowID = row;
    message.parts = std::move(parts);
    return AppNotificationItem(message);
}

AppNotificationItem bannerItem(const QString& title, std::optional<QString> subtitle, std::optional<QString> body)
{
    SystemNotificationModel banner;
    banner.id = QStringLiteral("x");
    banner.title = title;
    banner.subtitle = std::move(subtitle);
    banner.body = std::move(body);
    return AppNotificationItem(banner);
}

// The URL is just a path and no file is made for it: having one is what makes an audio attachment
// count as playable.
MessagesAttachment attachmentOf(MessagesAttachment::Kind kind, bool hasFile)
{
    MessagesAttachment made;
    made.kind = kind;
    made.id = QStringLiteral("5");
    if (hasFile) {
        made.fileURL = QUrl::fromLocalFile(QStringLiteral("/tmp/file"));
    }
    return made;
}

NotificationsNotchContent contentOf(QList<AppNotificationItem> items)
{
    return NotificationsNotchContent(std::move(items), {});
}

TEST(NotificationsNotchContent, RowsAndTheNotchGrowByTheirContent)
{
    // Long enough not to fit on one line at the base width used below.
    const QString longText(200, QLatin1Char('w'));
    struct Case {
        const char* name;
        AppNotificationItem item;
        // The row's own height and the growth of the notch are separate results. A long subject
        // leaves the row at 50 but raises the notch from 60 to 75.
        double rowHeight;
        double notchGrowth;
        double pillGrowth;
    };
    // Blank content counts as none: a summary of spaces gives the same 50, 60 and 60 as no
    // summary. Audio without a file is sized like a short text, while an image gets its 64 even
    // without one.
    const std::vector<Case> cases {
        {"mail with subject and summary", mailItem(QStringLiteral("Hi"), QStringLiteral("Preview")), 52, 75, 72},
        {"mail with a short subject", mailItem(QStringLiteral("Hi")), 50, 60, 60},
        {"mail with spaces for a summary", mailItem(QStringLiteral("Hi"), QStringLiteral("   ")), 50, 60, 60},
        {"mail with a long subject", mailItem(longText), 50, 75, 72},
        {"mail with nothing", mailItem(QString()), 50, 60, 60},
        {"message with a short text", messageItem({QStringLiteral("Hello")}), 50, 60, 60},
        {"message with a line break", messageItem({QStringLiteral("a\nb")}), 50, 75, 72},
        {"message with two text parts", messageItem({QStringLiteral("a"), QStringLiteral("b")}), 50, 75, 72},
        {"message with playable audio", messageItem({attachmentOf(MessagesAttachment::Kind::audio, true)}), 64, 80, 77},
        {"message with audio but no file", messageItem({attachmentOf(MessagesAttachment::Kind::audio, false)}), 50, 60,
            60},
        {"message with an image", messageItem({attachmentOf(MessagesAttachment::Kind::image, false)}), 64, 70, 67},
        {"banner with subtitle and body", bannerItem(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("B")), 52,
            75, 72},
        {"banner with a title only", bannerItem(QStringLiteral("T"), std::nullopt, std::nullopt), 50, 60, 60},
    };
    for (const Case& example : cases) {
        const NotificationsNotchContent content = contentOf({example.item});
        EXPECT_TRUE(content.staysCollapsedWhileLocked()) << example.name;
        EXPECT_FALSE(content.expandsWhileLocked()) << example.name;
        EXPECT_EQ(example.item.rowHeight(), example.rowHeight) << example.name;
        // For the first case this is 32 + 75 = 107 in the notch form, and 32 + 72 = 104 for the
        // pill.
        EXPECT_EQ(content.size(200, 32), QSizeF(360, 32 + example.notchGrowth)) << example.name;
        EXPECT_EQ(content.dynamicIslandSize(200, 32).height(), 32 + example.pillGrowth) << example.name;
    }
}

TEST(NotificationsNotchContent, TwoRowsStackAndThePillWidensForThem)
{
    // A mail (50) over a message with an image (64), in the notch form: 15 + 0 + 50 + 64 + 10.
    const NotificationsNotchContent two = contentOf(
        {mailItem(QStringLiteral("Hi")), messageItem({attachmentOf(MessagesAttachment::Kind::image, false)})});
    // The 0 in the sum is the mail's own growth beyond its row: 60 - 50 - 15 is -5, which counts
    // as 0 and does not shrink the total to 134. The pill's 136 is 3 less, the same step as from
    // 75 to 72 for one row.
    EXPECT_EQ(two.size(200, 32), QSizeF(360, 32 + 139));
    EXPECT_EQ(two.dynamicIslandSize(200, 32), QSizeF(410, 32 + 136));
    EXPECT_DOUBLE_EQ(two.dynamicIslandCornerRadius(30), 6);

    // The older row's own growth beyond its row counts: 75 - 52 - 15 = 8.
    const NotificationsNotchContent excess
        = contentOf({mailItem(QStringLiteral("Hi"), QStringLiteral("Preview")), mailItem(QStringLiteral("B"), {}, 2)});
    // In numbers 32 + 135 = 167. The newer mail, with its short subject, adds just its row of 50.
    EXPECT_EQ(excess.size(200, 32).height(), 32 + 15 + 8 + 52 + 50 + 10);

    // Given three items, the content shows the last two, so mail-1 is left out and mail-2 comes
    // first.
    const NotificationsNotchContent three = contentOf({mailItem(QStringLiteral("A"), {}, 1),
        mailItem(QStringLiteral("B"), {}, 2), mailItem(QStringLiteral("C"), {}, 3)});
    ASSERT_EQ(three.displayedItems().size(), 2);
    EXPECT_EQ(three.displayedItems().front().id(), QStringLiteral("mail-2"));
    EXPECT_DOUBLE_EQ(three.dynamicIslandCornerRadius(30), 6);

    // The counterpart with one row: the pill is 380 wide, not 410, and its corner radius is 12,
    // not 6.
    const NotificationsNotchContent one = contentOf({mailItem(QStringLiteral("Hi"))});
    EXPECT_FALSE(one.isWidePill());
    EXPECT_EQ(one.dynamicIslandSize(200, 32).width(), 380);
    EXPECT_DOUBLE_EQ(one.dynamicIslandCornerRadius(30), 12);
    EXPECT_EQ(one.cornerRadius(5), (NotchCornerRadii {28, 38}));
    // The id is the same whatever the rows hold; here it is a mail alone.
    EXPECT_EQ(one.id(), QStringLiteral("messages.notification"));
    // With a base width of 0 the text has 10 points.
    EXPECT_DOUBLE_EQ(one.availableTextWidth(false, 0), 10);
    // In 10 points this subject no longer fits on one line, so the notch grows by 75, where a
    // short subject at base width 200 gives 60.
    EXPECT_EQ(contentOf({mailItem(QStringLiteral("Hello there"))}).size(0, 32).height(), 32 + 75);
}

TEST(NotificationRowFields, InitialsTimesAndPicturesAreWhatTheRowsShow)
{
    // The first letters of the first two words, in the case they are written in; a third word is
    // ignored, and a name of spaces gives a question mark.
    EXPECT_EQ(NotificationRowFields::initials(QStringLiteral("Ada Lovelace King")), QStringLiteral("AL"));
    EXPECT_EQ(NotificationRowFields::initials(QStringLiteral("ada")), QStringLiteral("a"));
    EXPECT_EQ(NotificationRowFields::initials(QStringLiteral("   ")), QStringLiteral("?"));
    const QString time = NotificationRowFields::timeText(QDateTime(QDate(2026, 1, 2), QTime(21, 5, 42)));
    // Minutes must appear and seconds must not. The hour is left unchecked, so 21:05 and 9:05 PM
    // would both pass.
    EXPECT_TRUE(time.contains(QStringLiteral("05"))) << time.toStdString();
    EXPECT_FALSE(time.contains(QStringLiteral("42"))) << time.toStdString();
    // Bytes that do not decode as an image give the same empty source as no picture at all.
    EXPECT_EQ(NotificationRowFields::avatarSource(QByteArray("not an image")), QString());
    EXPECT_EQ(NotificationRowFields::avatarSource(std::nullopt), QString());
    // A real PNG is encoded in memory, since the picture has to be readable to get a data URL.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    EXPECT_TRUE(NotificationRowFields::avatarSource(png).startsWith(QStringLiteral("data:image/png;base64,")));

    MessagesMessage group;
    group.sender.displayName = QStringLiteral("Ada");
    // A group's name is trimmed and used as the title in place of the sender's.
    group.conversation = MessagesConversation {QStringLiteral("  Team  "), true};
    group.parts = {attachmentOf(MessagesAttachment::Kind::file, true)};
    QVariantMap fields = NotificationRowFields::message(group);
    EXPECT_EQ(fields.value(QStringLiteral("title")).toString(), QStringLiteral("Team"));
    // The preview of an attachment is a map with a text key, not finished text.
    EXPECT_EQ(fields.value(QStringLiteral("preview")).toMap().value(QStringLiteral("key")).toString(),
        QStringLiteral("messages.notification.file"));
    EXPECT_EQ(fields.value(QStringLiteral("layout")).toString(), QStringLiteral("attachments"));
    // A group name of spaces counts as missing, so the title falls back to the sender's name.
    group.conversation = MessagesConversation {QStringLiteral("   "), true};
    EXPECT_EQ(NotificationRowFields::message(group).value(QStringLiteral("title")).toString(), QStringLiteral("Ada"));
}

} // namespace
} // namespace larkspire
