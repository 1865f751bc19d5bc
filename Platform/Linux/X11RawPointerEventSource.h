#pragma once

// Pointer buttons and motion anywhere on the X display, from XInput2 raw events
// selected on the root window of a connection of its own (so Qt never sees
// them). Raw events carry device data only: no window, no position, and no
// keys are ever selected. Motion is coalesced to one signal per batch read.

#include "Platform/GlobalPointerEventSource.h"

#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace larkspire {

class X11RawPointerEventSource final : public GlobalPointerEventSource {
    Q_OBJECT
public:
    explicit X11RawPointerEventSource(QObject* parent = nullptr);
    ~X11RawPointerEventSource() override;

    bool start(Kinds kinds) override;
    void stop() override;
    bool isRunning() const override { return running_; }

private:
    bool openConnection();
    void select(Kinds kinds);
    void drainEvents();

    _XDisplay* display_ = nullptr;
    int inputOpcode_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool running_ = false;
};

} // namespace larkspire
