#pragma once

// Screen captures from the screen-cast module, loaded at the first start that
// finds PipeWire's socket rather than at start-up (libpipewire costs the
// program a megabyte). Without the socket no media server can be reached:
// the start fails as a refused connection does. While started, a server that
// is not there yet, refuses, or goes away is tried again after a wait that
// grows as the sound server's does, and at once when its socket appears; the
// change of availability is announced. Without the module captures are never
// seen. Main thread only.

#include "Foundation/RetryBackoff.h"
#include "Platform/Linux/OnDemandModule.h"
#include "Platform/ScreenCaptureDetection.h"

#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>

namespace larkspire {

class ScreenCastWatch;

class OnDemandScreenCaptureDetection final : public ScreenCaptureDetection {
    Q_OBJECT
public:
    // "larkspire-screencast.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandScreenCaptureDetection(QString modulePath = moduleBesideProgram(), QObject* parent = nullptr);
    ~OnDemandScreenCaptureDetection() override;

    bool start() override;
    void stop() override;
    bool isAvailable() const override;
    bool isCapturePresent() const override;

private:
    ScreenCastWatch* loaded();
    // A connection now, unless there is one; true when there is one then.
    bool connectNow();
    void tryAgain();
    void scheduleRetry();
    void watchChanged();
    void announceAvailability();

    OnDemandModule module_;
    bool isResolved_ = false;
    std::unique_ptr<ScreenCastWatch> watch_;
    bool isStarted_ = false;
    bool wasAvailable_ = false;
    // While a connection is being made, the watch's own reports change nothing.
    bool isConnecting_ = false;
    RetryBackoff retries_;
    QTimer retry_;
    // The folders the socket may appear in.
    QFileSystemWatcher socketFolders_;
};

} // namespace larkspire
