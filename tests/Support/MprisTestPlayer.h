#pragma once

// mpv with its MPRIS plugin on a test's own bus, playing tagged tracks the
// test generates (a tone, 30 s unless told, with title, artist and album, and cover.png
// beside it, which is where Debian's plugin takes artwork from). playerctl()
// asks the player through the command-line client.
//
//   PrivateSessionBus bus;
//   MprisTestPlayer player(bus.address(), {{"Song", "Artist", "Album"}});
//   ASSERT_TRUE(player.waitUntilOnBus());
//
// restart() quits the player and starts it again with the same tracks; it
// plays from the first track again under a new process id. One made with
// `startsPaused` waits at the first track's start instead.

#include "Support/RestartableService.h"
#include "Support/TemporaryFolder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace larkspire::testing {

struct TestTrack {
    QString title;
    QString artist;
    QString album;
    int seconds = 30;
};

class MprisTestPlayer final : public RestartableService {
public:
    MprisTestPlayer(
        QString busAddress, const QList<TestTrack>& tracks, const QString& coverTarget = {}, bool startsPaused = false);
    ~MprisTestPlayer() override;
    MprisTestPlayer(const MprisTestPlayer&) = delete;
    MprisTestPlayer& operator=(const MprisTestPlayer&) = delete;

    // True once the player's MPRIS name answers playerctl, playing or, when it
    // starts paused, paused.
    bool waitUntilOnBus();
    qint64 processId() const { return process_.processId(); }
    QString folder() const { return folder_.path(); }
    QByteArray cover() const;
    // playerctl for this player with `arguments`; its trimmed output.
    QString playerctl(const QStringList& arguments) const;
    void quit();
    void stop() override { quit(); }
    // Starts mpv again on the same tracks; true once it plays on the bus.
    bool start() override;

private:
    QString busAddress_;
    bool startsPaused_;
    TemporaryFolder folder_;
    QProcess process_;
};

} // namespace larkspire::testing
