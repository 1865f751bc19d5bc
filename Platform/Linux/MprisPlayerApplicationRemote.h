#pragma once

// A player application through its MPRIS name on the session bus (Spotify's
// is "org.mpris.MediaPlayer2.spotify"). Whether it runs follows the name's
// owner, learnt without waiting; every call is asynchronous, never starts
// the application (no bus activation) and ends after callTimeoutMs. A seek
// reads the current track id first and sets the position in whole
// microseconds. Values of the wrong type leave their field out.

#include "Platform/PlayerApplicationRemote.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QVariantMap>

namespace larkspire {

class MprisPlayerApplicationRemote final : public QObject, public PlayerApplicationRemote {
    Q_OBJECT
public:
    static constexpr int callTimeoutMs = 2000;
    static inline const QString spotifyBusName = QStringLiteral("org.mpris.MediaPlayer2.spotify");
    static inline const QString youtubeMusicBusName = QStringLiteral("org.mpris.MediaPlayer2.youtube-music");

    MprisPlayerApplicationRemote(QDBusConnection bus, QString busName, QObject* parent = nullptr);

    bool isRunning() const override { return isRunning_; }
    bool play() override { return call(QStringLiteral("Play")); }
    bool pause() override { return call(QStringLiteral("Pause")); }
    bool seek(double seconds) override;
    void read(ReadingHandler done) override;

    // The player's properties (GetAll of org.mpris.MediaPlayer2.Player) as a reading.
    static Reading readingFrom(const QVariantMap& properties);

private:
    bool call(const QString& method, const QVariantList& arguments = {});
    QDBusMessage playerMessage(const QString& interface, const QString& method, const QVariantList& arguments) const;

    QDBusConnection bus_;
    QString busName_;
    QDBusServiceWatcher watcher_;
    bool isRunning_ = false;
};

} // namespace larkspire
