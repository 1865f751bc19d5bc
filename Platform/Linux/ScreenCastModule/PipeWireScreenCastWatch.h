#pragma once

// Screen captures as the PipeWire graph shows them: a node of media class
// "Video/Source" without a "device.id" is a screen cast (a camera's node
// names its device). The registry's node announcements and removals arrive on
// PipeWire's own loop thread and are handed to the main thread. A capture that
// grabs the X server itself goes through no media server and is not seen.

#include "Platform/Linux/ScreenCastWatch.h"

#include <QObject>
#include <QSet>

#include <memory>

namespace larkspire {

// A QObject only so that reports posted to the main thread are dropped once it is gone.
class PipeWireScreenCastWatch final : public QObject, public ScreenCastWatch {
public:
    PipeWireScreenCastWatch();
    ~PipeWireScreenCastWatch() override;

    void setChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }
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
    void capturesMayHaveChanged() const;

    std::function<void()> changed_;
    std::unique_ptr<Connection> connection_;
    // Bumped by every start and stop: reports of an older connection are dropped.
    quint64 generation_ = 0;
    bool isDisconnected_ = false;
    QSet<quint32> captureNodes_;
};

} // namespace larkspire
