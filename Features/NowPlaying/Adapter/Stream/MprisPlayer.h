#pragma once

// What the adapter knows of one MPRIS player on the session bus.

#include <QString>
#include <QVariantMap>

namespace larkspire::adapter {

struct MprisPlayer {
    // The well-known name ("org.mpris.MediaPlayer2.mpv") and its unique owner (":1.42").
    QString busName;
    QString owner;
    qint64 processIdentifier = 0;
    QString desktopEntry;
    // The player's own name for itself (MPRIS "Identity").
    QString identity;
    // The properties of org.mpris.MediaPlayer2.Player as last read or signalled.
    QVariantMap properties;
    // True once the properties were read; a player that never answered is not followed.
    bool isKnown = false;
    // Grows when the player appears and whenever it begins or stops playing.
    quint64 activeAt = 0;
    // The last position read or signalled, in microseconds; negative: none.
    qint64 positionMicros = -1;

    bool isPlaying() const { return properties.value(QStringLiteral("PlaybackStatus")).toString() == u"Playing"; }
};

} // namespace larkspire::adapter
