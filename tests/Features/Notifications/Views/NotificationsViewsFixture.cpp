/*
 * Turns plain descriptions into the models that the notification views show, and notes what a test
 * opens in them. The constructor writes the media files once and then calls reset(), which puts
 * fresh defaults and a fresh settings store in place and can be called again between tests. The
 * models from list() and drive() report through callbacks into one shared list of opened entries,
 * and openedChanged tells bindings to read it again. Audio players are made on request, need the
 * sound server to be running, and are kept by message row until the next reset.
 */
#include "NotificationsViewsFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <utility>

using namespace larkspire;

namespace {

// Three outcomes: "png" gives a real 8 by 8 picture encoded in memory, "garbage" gives 15 bytes
// that begin like a PNG but cannot be decoded, and any other kind, the empty string included,
// gives no avatar.
std::optional<QByteArray> avatarData(const QString& kind)
{
    if (kind == QStringLiteral("garbage")) {
        return QByteArray("\x89PNG not really", 15);
    }
    if (kind != QStringLiteral("png")) {
        return std::nullopt;
    }
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Names other than the three compared here, a missing kind included, come out as a plain file.
MessagesAttachment::Kind attachmentKind(const QString& name)
{
    if (name == QStringLiteral("image")) {
        return MessagesAttachment::Kind::image;
    }
    if (name == QStringLiteral("video")) {
        return MessagesAttachment::Kind::video;
    }
    return name == QStringLiteral("audio") ? MessagesAttachment::Kind::audio : MessagesAttachment::Kind::file;
}

// Builds a mail or a message when the kind says so; any other kind, or none, falls through to the
// system banner at the end.
AppNotificationItem itemOf(const QVariantMap& description, qint64 position)
{
    // The position counts only when "row" is absent: the second item is row 2, but with "row": 7
    // it is row 7.
    const qint64 row = description.value(QStringLiteral("row"), position).toLongLong();
    const QString kind = description.value(QStringLiteral("kind")).toString();
    const QString name = description.value(QStringLiteral("name"), QStringLiteral("Ada Lovelace")).toString();
    const bool known = description.value(QStringLiteral("known")).toBool();
    // A fixed time, so what a view shows for it does not depend on when the test runs.
    const QDateTime at(QDate(2026, 1, 2), QTime(21, 5));
    if (kind == QStringLiteral("mail")) {
        MailMessage mail;
        mail.rowID = row;
        mail.subject = description.value(QStringLiteral("subject")).toString();
        // Set only when the key is there, so a test can tell an empty summary from no summary. The
        // banner's optional texts below follow the same rule.
        if (description.contains(QStringLiteral("summary"))) {
            mail.summary = description.value(QStringLiteral("summary")).toString();
        }
        mail.receivedDate = at;
        mail.senderInfo
            = {name, std::nullopt, avatarData(description.value(QStringLiteral("avatar")).toString()), known};
        return AppNotificationItem(mail);
    }
    if (kind == QStringLiteral("message")) {
        MessagesMessage message;
        message.rowID = row;
        message.sender = {
            QStringLiteral("+1555"), name, avatarData(description.value(QStringLiteral("avatar")).toString()), known};
        message.receivedDate = at;
        const QString text = description.value(QStringLiteral("text")).toString();
        // A message without text gets no text part at all, so its parts may hold attachments alone
        // or be empty.
        if (!text.isEmpty()) {
            message.parts.append(text);
        }
        int index = 0;
        for (const QVariant& entry : description.value(QStringLiteral("attachments")).toList()) {
            const QVariantMap attachment = entry.toMap();
            MessagesAttachment made;
            made.kind = attachmentKind(attachment.value(QStringLiteral("kind")).toString());
            // Attachment ids start again at "1" in each message, so they are unique within a
            // message but not across a list.
            made.id = QString::number(++index);
            const QString path = attachment.value(QStringLiteral("path")).toString();
            // Without a path the URL stays unset, and list() then passes over this attachment when
            // it looks for audio to play.
            if (!path.isEmpty()) {
                made.fileURL = QUrl::fromLocalFile(path);
            }
            message.parts.append(made);
        }
        return AppNotificationItem(message);
    }
    SystemNotificationModel banner;
    banner.id = QString::number(row);
    banner.appName = description.value(QStringLiteral("appName"), QStringLiteral("Calendar")).toString();
    banner.title = description.value(QStringLiteral("title")).toString();
    if (description.contains(QStringLiteral("subtitle"))) {
        banner.subtitle = description.value(QStringLiteral("subtitle")).toString();
    }
    if (description.contains(QStringLiteral("body"))) {
        banner.body = description.value(QStringLiteral("body")).toString();
    }
    if (description.contains(QStringLiteral("appIcon"))) {
        banner.appIcon = description.value(QStringLiteral("appIcon")).toString();
    }
    banner.receivedDate = at;
    return AppNotificationItem(banner);
}

// Blocks for up to 60 seconds until ffmpeg ends, because makeMedia() reads one of the outputs back
// straight away. The -y lets it overwrite a file without asking.
void run(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    ffmpeg.waitForFinished(60000);
}

} // namespace

// The settings store is null until reset() has run, so that call has to stay in the constructor.
NotificationsViewsFixture::NotificationsViewsFixture() : databases_(std::make_unique<NotificationSourceDatabases>())
{
    makeMedia();
    reset();
}

void NotificationsViewsFixture::makeMedia()
{
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(redSquarePath());
    red.save(redSquareOddNamePath(), "PNG");
    // The test pattern has no end of its own; taking one frame is what stops ffmpeg here.
    run({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc=size=640x480:rate=1"), QStringLiteral("-frames:v"), QStringLiteral("1"), jpegPath()});
    // Two seconds at 10 frames a second, so 20 frames.
    run({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc=size=320x240:rate=10:duration=2"), QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p"), videoPath()});
    QFile corrupt(corruptImagePath());
    corrupt.open(QIODevice::WriteOnly);
    corrupt.write(QByteArray("\xFF\xD8\xFF\xE0 this is not a picture", 28));
    corrupt.close();
    // Has to come after the clip is made, since the truncated video is its first 600 bytes.
    QFile video(videoPath());
    video.open(QIODevice::ReadOnly);
    QFile truncated(truncatedVideoPath());
    truncated.open(QIODevice::WriteOnly);
    truncated.write(video.read(600));
    truncated.close();
    run({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=440:duration=2"), tonePath()});
    // The silent source is endless too, so -t 1 sets the length.
    run({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("anullsrc=sample_rate=44100:channel_layout=mono"), QStringLiteral("-t"), QStringLiteral("1"),
        silencePath()});
}

// Swaps in the new objects before it signals, so bindings that read settings again on reopened()
// get the new store.
void NotificationsViewsFixture::reset()
{
    // The old defaults and store live until the function returns, past both signals. Locals go in
    // reverse order, so the store goes before the defaults it was built on; swapping these two
    // lines would turn that round.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    auto previous = std::exchange(settings_, std::make_unique<NotificationsSettingsStore>(*defaults_));
    opened_.clear();
    for (const auto& [row, player] : listPlayers_) {
        // Deletion waits for the event loop, so a view still bound to a player is not left with a
        // dead pointer during this call.
        player->deleteLater();
    }
    listPlayers_.clear();
    Q_EMIT reopened();
    Q_EMIT openedChanged();
}

// Reads the defaults of the latest reset, so values written before it are gone.
QVariant NotificationsViewsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

NotificationsListModel* NotificationsViewsFixture::list(const QVariantList& items)
{
    QList<AppNotificationItem> made;
    qint64 row = 0;
    for (const QVariant& item : items) {
        made.append(itemOf(item.toMap(), ++row));
    }
    NotificationsNotchCallbacks callbacks;
    // The callbacks below wrap the opened notice in an item again just to get its id, so the
    // recorded ids have the same form as those of the list's items.
    const auto record = [this](const QString& id) {
        opened_.append(id);
        Q_EMIT openedChanged();
    };
    callbacks.onOpenMail = [record](const MailMessage& mail) { record(AppNotificationItem(mail).id()); };
    callbacks.onOpenMessage = [record](const MessagesMessage& message) { record(AppNotificationItem(message).id()); };
    callbacks.onOpenSystemNotification
        = [record](const SystemNotificationModel& banner) { record(AppNotificationItem(banner).id()); };
    // Finds or makes the player for a message, keyed by its row alone. Row 1 of a second list
    // therefore gets the player made for row 1 of the first, even with another file, unless
    // reset() came between.
    callbacks.audioPlayer = [this](const MessagesMessage& message) -> QObject* {
        auto found = listPlayers_.find(message.rowID);
        if (found != listPlayers_.end()) {
            return found->second;
        }
        for (const MessagesMessagePart& part : message.parts) {
            const auto* attachment = std::get_if<MessagesAttachment>(&part);
            // The first audio attachment with a file decides; later ones are not looked at.
            if (attachment && attachment->kind == MessagesAttachment::Kind::audio && attachment->fileURL) {
                MessagesAudioPlayer* player = audioPlayer(attachment->fileURL->toLocalFile());
                // A null result is not stored, so the next request tries again.
                if (player) {
                    listPlayers_.emplace(message.rowID, player);
                }
                return player;
            }
        }
        return nullptr;
    };
    auto* model = new NotificationsListModel(made, std::move(callbacks));
    // With a parent the model belongs to the fixture, and the QML engine does not collect it as
    // garbage; release() is there to drop it sooner.
    model->setParent(this);
    return model;
}

// A missing "connected" means connected, and missing sizes are 0. Ejecting touches no drive: it
// adds "eject" to the same list that opened notices go to.
ExternalDriveNoticeModel* NotificationsViewsFixture::drive(const QVariantMap& description)
{
    ExternalDriveModel drive;
    drive.id = QStringLiteral("/media/stick");
    drive.name = description.value(QStringLiteral("name"), QStringLiteral("Stick")).toString();
    drive.eventType = description.value(QStringLiteral("connected"), true).toBool() ? ExternalDriveEventType::connected
                                                                                    : ExternalDriveEventType::ejected;
    drive.isEjectable = description.value(QStringLiteral("ejectable")).toBool();
    drive.isDiskImage = description.value(QStringLiteral("diskImage")).toBool();
    drive.totalBytes = description.value(QStringLiteral("total")).toLongLong();
    drive.freeBytes = description.value(QStringLiteral("free")).toLongLong();
    auto* model = new ExternalDriveNoticeModel(drive, [this] {
        opened_.append(QStringLiteral("eject"));
        Q_EMIT openedChanged();
    });
    model->setParent(this);
    return model;
}

// Asking whether the server runs also starts it on first use, so this check has to come before a
// player is made.
MessagesAudioPlayer* NotificationsViewsFixture::audioPlayer(const QString& path)
{
    if (!soundServer().isRunning()) {
        return nullptr;
    }
    auto* player = new MessagesAudioPlayer(playback_, path, std::nullopt);
    player->setParent(this);
    return player;
}

// One uncorked stream among those listed is enough. The call starts the server if no player has
// done so yet.
bool NotificationsViewsFixture::isSoundPlaying()
{
    // A paused player keeps its stream, corked.
    return soundServer().pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).contains(u"Corked: no");
}

testing::PulseAudioServer& NotificationsViewsFixture::soundServer()
{
    // The sound module stays connected once loaded, so the server lives as long as the application.
    static testing::PulseAudioServer* server = nullptr;
    if (server == nullptr) {
        server = new testing::PulseAudioServer;
        server->pointAtIt();
        // Runs while the application object is being destroyed, which is earlier than the
        // destructors of static objects. The exchange leaves the pointer null rather than
        // dangling.
        qAddPostRoutine([] { delete std::exchange(server, nullptr); });
    }
    return *server;
}
