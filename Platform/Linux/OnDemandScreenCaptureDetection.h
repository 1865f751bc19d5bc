#pragma once

// Screen captures from the screen-cast module, loaded at the first start that
// finds PipeWire's socket rather than at start-up (libpipewire costs the
// program a megabyte). Without the socket no media server can be reached:
// the start fails as a refused connection does, and the next start looks
// again. Without the module captures are never seen. Main thread only.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/ScreenCaptureDetection.h"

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

    OnDemandModule module_;
    bool isResolved_ = false;
    std::unique_ptr<ScreenCastWatch> watch_;
};

} // namespace larkspire
