#pragma once

// Tells whether something is capturing the screen now (a screen cast or a
// recording), and when that may have changed. `capturesMayHaveChanged` is
// emitted on the main thread after a capture may have started or ended;
// `isCapturePresent()` answers for this moment. `availabilityChanged` is
// emitted when captures became visible or stopped being visible while
// watching (the media server came, went or came back). Main thread only.
//
// Implementations: OnDemandScreenCaptureDetection (Linux: the screen-cast
// video sources of the PipeWire graph, from a module loaded on first use) and
// InactiveScreenCaptureDetection (unavailable: never a capture).

#include <QObject>

namespace larkspire {

class ScreenCaptureDetection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching; false when captures cannot be seen (no media server).
    virtual bool start() = 0;
    virtual void stop() = 0;
    // While watching: whether captures are seen at all (the media server may go away).
    virtual bool isAvailable() const = 0;
    virtual bool isCapturePresent() const = 0;

Q_SIGNALS:
    void capturesMayHaveChanged();
    void availabilityChanged();
};

} // namespace larkspire
