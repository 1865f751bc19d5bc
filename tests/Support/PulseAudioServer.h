#pragma once

// A PulseAudio daemon of a test's own, on a socket in a temporary folder, with
// one null sink ("hudtest", described as "HUD Test Sink") as its default
// output. Clients of the test process reach it once pointAtIt() has set
// PULSE_SERVER; pactl() runs the command-line client against it.
//
//   PulseAudioServer server;
//   ASSERT_TRUE(server.isRunning());
//   server.pointAtIt();
//   server.pactl({"set-sink-volume", "hudtest", "40%"});
//
// restart() brings it back on the same socket; freeze() holds it still (its
// clients stay connected but get no answers) until thaw().

#include "Support/RestartableService.h"
#include "Support/TemporaryFolder.h"

#include <QProcess>
#include <QStringList>

namespace larkspire::testing {

class PulseAudioServer final : public RestartableService {
public:
    static constexpr const char* sinkName = "hudtest";

    PulseAudioServer();
    ~PulseAudioServer() override;
    PulseAudioServer(const PulseAudioServer&) = delete;
    PulseAudioServer& operator=(const PulseAudioServer&) = delete;

    bool isRunning() const { return daemon_.state() == QProcess::Running && isAnswering_; }
    void pointAtIt() const;
    // Runs pactl with `arguments`; its output (empty when it failed or printed nothing).
    QString pactl(const QStringList& arguments) const;
    // The default sink's volumes as pactl shows them ("40%", ...), one per channel.
    QStringList sinkVolumes() const;
    void stop() override;
    // Starts the daemon again on the same socket; true once it answers.
    bool start() override;
    // Stops the daemon's process where it is, and lets it go on.
    void freeze() const;
    void thaw() const;

private:
    TemporaryFolder folder_;
    QProcess daemon_;
    bool isAnswering_ = false;
};

} // namespace larkspire::testing
