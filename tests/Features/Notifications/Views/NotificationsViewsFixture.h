#pragma once

// What the notification view tests work with (the singleton
// "NotificationsViewsFixture" of "import LarkspireTest"): the notifications
// store on user defaults in memory, notice lists and drive notices made from
// plain descriptions, the rows a test pressed, media files made by ffmpeg
// (a JPEG, a test-pattern video, a corrupt image, a truncated video, a tone
// and silence), and audio message players that play through the sound module
// into a PulseAudio null sink of the fixture's own.

#include "Features/ExternalDrives/ExternalDriveNoticeModel.h"
#include "Features/Messages/MessagesAudioPlayer.h"
#include "Features/Notifications/NotificationSourceDatabases.h"
#include "Features/Notifications/NotificationsListModel.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Platform/Linux/OnDemandAudioMessagePlayback.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PulseAudioServer.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <map>
#include <memory>

class NotificationsViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::NotificationsSettingsStore* settings READ settings NOTIFY reopened)
    Q_PROPERTY(larkspire::NotificationSourceDatabases* databases READ databases CONSTANT)
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(QString jpegPath READ jpegPath CONSTANT)
    Q_PROPERTY(QString redSquarePath READ redSquarePath CONSTANT)
    Q_PROPERTY(QString redSquareOddNamePath READ redSquareOddNamePath CONSTANT)
    Q_PROPERTY(QString videoPath READ videoPath CONSTANT)
    Q_PROPERTY(QString corruptImagePath READ corruptImagePath CONSTANT)
    Q_PROPERTY(QString truncatedVideoPath READ truncatedVideoPath CONSTANT)
    Q_PROPERTY(QString tonePath READ tonePath CONSTANT)
    Q_PROPERTY(QString silencePath READ silencePath CONSTANT)
public:
    NotificationsViewsFixture();

    larkspire::NotificationsSettingsStore* settings() const { return settings_.get(); }
    larkspire::NotificationSourceDatabases* databases() const { return databases_.get(); }
    QStringList opened() const { return opened_; }
    QString jpegPath() const { return media_.filePath(QStringLiteral("photo.jpg")); }
    // A plain red square, 100 by 100 (PNG).
    QString redSquarePath() const { return media_.filePath(QStringLiteral("red.png")); }
    // The same, under a name with characters a URL gives a meaning of its own.
    QString redSquareOddNamePath() const { return media_.filePath(QStringLiteral("red #1 50%.png")); }
    QString videoPath() const { return media_.filePath(QStringLiteral("clip.mp4")); }
    QString corruptImagePath() const { return media_.filePath(QStringLiteral("corrupt.jpg")); }
    QString truncatedVideoPath() const { return media_.filePath(QStringLiteral("truncated.mp4")); }
    // Two seconds of a 440 Hz tone, and one second of silence (WAV).
    QString tonePath() const { return media_.filePath(QStringLiteral("tone.wav")); }
    QString silencePath() const { return media_.filePath(QStringLiteral("silence.wav")); }

    Q_INVOKABLE void reset();
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // A list of the described items: {kind: "mail", subject, summary, name,
    // known, avatar: "png" | "garbage"}, {kind: "message", text, name, known,
    // attachments: [{kind, path}]}, {kind: "system", title, subtitle, body, appName, appIcon}.
    // Items are numbered from 1 in order (or by their "row"), so equal positions give equal ids; a
    // message's audio player lasts, as the hub keeps it, until the next reset.
    Q_INVOKABLE larkspire::NotificationsListModel* list(const QVariantList& items);
    // A drive notice: {name, connected, ejectable, diskImage, total, free}.
    Q_INVOKABLE larkspire::ExternalDriveNoticeModel* drive(const QVariantMap& description);
    // Goes as a notice's model goes once the notice is replaced.
    Q_INVOKABLE static void release(QObject* model) { model->deleteLater(); }
    // A player of the file as a notice makes it (no duration of its own), playing into the null
    // sink; null when the sound server did not start.
    Q_INVOKABLE larkspire::MessagesAudioPlayer* audioPlayer(const QString& path);
    // Whether a stream plays into the null sink now.
    Q_INVOKABLE static bool isSoundPlaying();

Q_SIGNALS:
    void reopened();
    void openedChanged();

private:
    void makeMedia();
    // Started by the first player.
    static larkspire::testing::PulseAudioServer& soundServer();

    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::NotificationsSettingsStore> settings_;
    std::unique_ptr<larkspire::NotificationSourceDatabases> databases_;
    QStringList opened_;
    std::map<qint64, larkspire::MessagesAudioPlayer*> listPlayers_;
    QTemporaryDir media_;
    larkspire::OnDemandAudioMessagePlayback playback_ {QStringLiteral(LARKSPIRE_SOUND_MODULE)};
};
