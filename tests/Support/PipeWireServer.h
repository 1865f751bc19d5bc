#pragma once

// A PipeWire daemon of a test's own, its socket "pipewire-0" in a runtime
// folder of the test's own. Nothing runs until start(), so a test can have
// the program look before the server is there (a late start). pointAtIt()
// sends the test process's own clients there until the server goes.
//
//   PipeWireServer pipewire;
//   pipewire.pointAtIt();
//   ASSERT_TRUE(pipewire.start());
//   client.setProcessEnvironment(pipewire.clientEnvironment());

#include "Support/RestartableService.h"
#include "Support/TemporaryFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace larkspire::testing {

class PipeWireServer final : public RestartableService {
public:
    PipeWireServer();
    ~PipeWireServer() override;
    PipeWireServer(const PipeWireServer&) = delete;
    PipeWireServer& operator=(const PipeWireServer&) = delete;

    // True once its socket is there.
    bool start() override;
    // Ends the daemon; its socket is gone then.
    void stop() override;
    // PIPEWIRE_RUNTIME_DIR of this process, put back when the server goes.
    void pointAtIt();
    QString socketPath() const { return runtime_.file(QStringLiteral("pipewire-0")); }
    // The environment of a client of this server.
    QProcessEnvironment clientEnvironment() const;

private:
    TemporaryFolder runtime_;
    QProcess daemon_;
    bool isPointedAt_ = false;
    bool hadRuntimeBefore_ = false;
    QByteArray runtimeBefore_;
};

} // namespace larkspire::testing
