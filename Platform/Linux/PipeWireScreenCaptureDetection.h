#pragma once

// Screen captures as the PipeWire graph shows them: a node of media class
// "Video/Source" without a "device.id" is a screen cast (a camera's node
// names its device). The registry's node announcements and removals arrive on
// PipeWire's own loop thread and are handed to the main thread. A capture that
// grabs the X server itself goes through no media server and is not seen.

#include "Platform/ScreenCaptureDetection.h"

#include <QSet>

#include <memory>

namespace larkspire {

class PipeWireScreenCaptureDetection final : public ScreenCaptureDetection {
    Q_OBJECT
public:
    explicit PipeWireScreenCaptureDetection(QObject* parent = nullptr);
    ~PipeWireScreenCaptureDetection() override;

    bool start() override;
    void stop() override;
    bool isAvailable() const override { return connection_ != nullptr && !isDisconnected_; }
    bool isCapturePresent() const override { return !captureNodes_.isEmpty(); }

private:
    struct Connection;
    friend struct Connection;

    // On the main thread, for reports made under `generation`.
    void nodeAppeared(quint64 generation, quint32 id);
    void nodeRemoved(quint64 generation, quint32 id);
    void disconnected(quint64 generation);

    std::unique_ptr<Connection> connection_;
    // Bumped by every start and stop: reports of an older connection are dropped.
    quint64 generation_ = 0;
    bool isDisconnected_ = false;
    QSet<quint32> captureNodes_;
};

} // namespace larkspire
