#pragma once

// Mouse-down events anywhere on the desktop (left, right and other buttons),
// in other applications' windows and in ours, each with its time (as the
// event source gives it); a start/stop wrapper around one pointer event source.

#include "Platform/GlobalPointerEventSource.h"

#include <QObject>

#include <functional>
#include <memory>

namespace larkspire {

class GlobalClickMonitor : public QObject {
    Q_OBJECT
public:
    explicit GlobalClickMonitor(std::unique_ptr<GlobalPointerEventSource> source, QObject* parent = nullptr);
    ~GlobalClickMonitor() override;

    // Stops any current monitoring, then reports every mouse-down to `handler`.
    void start(std::function<void(PointerButton, quint64)> handler);
    void stop();
    bool isMonitoring() const { return static_cast<bool>(handler_); }

private:
    std::unique_ptr<GlobalPointerEventSource> source_;
    std::function<void(PointerButton, quint64)> handler_;
};

} // namespace larkspire
