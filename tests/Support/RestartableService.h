#pragma once

// A service of the private test session that a test stops and starts again,
// to see that what uses it notices it go and comes back once it is there:
// the sound servers (PulseAudioServer, PipeWireServer), a dbusmock service
// (DBusMock), the notification server (NotificationServer), an MPRIS player
// (MprisTestPlayer) and the bus itself (PrivateSessionBus).
//
//   PulseAudioServer server;
//   ... the program reads it ...
//   ASSERT_TRUE(server.restart());   // true once it answers again
//   ASSERT_TRUE(QTest::qWaitFor([&] { return reader.isConnected(); }, 10000));
//
// A service started after the program (a late start) is one whose first
// start() comes after the program looked for it.

namespace larkspire::testing {

class RestartableService {
public:
    virtual ~RestartableService() = default;

    // Starts the service as it was set up, on the same address; true once it answers.
    virtual bool start() = 0;
    // Ends it and waits until it is gone; its clients see their connection drop.
    virtual void stop() = 0;
    bool restart()
    {
        stop();
        return start();
    }
};

} // namespace larkspire::testing
