#pragma once

// VLC, without its windows and with its MPRIS interface, on a test's own bus,
// playing one tagged track the test generates (a 30 s tone). VLC refuses to
// run as root: under root it runs as the user `user()` names, with a home and
// a folder of its own that this user may enter, and the bus must accept that
// user (PrivateSessionBus's `alsoAcceptedUser`).
//
//   PrivateSessionBus bus {PrivateSessionBus::Activation::desktop, VlcTestPlayer::user()};
//   VlcTestPlayer vlc(bus.address(), {"Song", "Artist", "Album"});
//   ASSERT_TRUE(vlc.waitUntilPlaying()) << vlc.output();

#include "Support/MprisTestPlayer.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace larkspire::testing {

class VlcTestPlayer final {
public:
    VlcTestPlayer(QString busAddress, const TestTrack& track);
    ~VlcTestPlayer();
    VlcTestPlayer(const VlcTestPlayer&) = delete;
    VlcTestPlayer& operator=(const VlcTestPlayer&) = delete;

    // The user VLC runs as when the tests run as root; empty otherwise (it runs as the tests' own).
    static QString user();
    // True once VLC's MPRIS name answers playerctl as playing.
    bool waitUntilPlaying();
    qint64 processId() const { return process_.processId(); }
    // playerctl for VLC with `arguments`; its trimmed output.
    QString playerctl(const QStringList& arguments) const;
    // What VLC wrote, for a failure's message.
    QString output();
    void quit();

private:
    QString busAddress_;
    QTemporaryDir folder_;
    QProcess process_;
    QByteArray output_;
};

} // namespace larkspire::testing
