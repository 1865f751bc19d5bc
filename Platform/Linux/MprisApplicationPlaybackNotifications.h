#pragma once

// A player application's announcements on Linux: the MPRIS PropertiesChanged
// signal of its player's bus name, taken only from that name's current owner
// (the bus connection follows the owner). By default Spotify's player,
// "org.mpris.MediaPlayer2.spotify", announced as "com.spotify.client": the
// one application here whose own state the program reads and that
// announces its changes.

#include "Platform/ApplicationPlaybackNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace larkspire {

class MprisApplicationPlaybackNotifications final : public QObject, public ApplicationPlaybackNotifications {
    Q_OBJECT
public:
    static inline const QString spotifyBusName = QStringLiteral("org.mpris.MediaPlayer2.spotify");
    static inline const QString spotifyBundleIdentifier = QStringLiteral("com.spotify.client");

    MprisApplicationPlaybackNotifications(QDBusConnection bus, QString busName = spotifyBusName,
        QString bundleIdentifier = spotifyBundleIdentifier, QObject* parent = nullptr);
    ~MprisApplicationPlaybackNotifications() override;

    void start(Handler handler) override;
    void stop() override;

private Q_SLOTS:
    void propertiesChanged(const QDBusMessage& message);

private:
    QDBusConnection bus_;
    QString busName_;
    QString bundleIdentifier_;
    Handler handler_;
    bool isConnected_ = false;
};

} // namespace larkspire
