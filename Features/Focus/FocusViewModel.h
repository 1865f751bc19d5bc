#pragma once

// The Focus feature's events for the notch: monitoring runs while the shell
// requests it (the Focus live-activity switch), and each event of the service
// is published on a later turn of the main loop unless monitoring was stopped
// or restarted meanwhile. Main thread only.

#include "FocusEvent.h"

#include "Core/FeatureServices/FocusMonitoring.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace larkspire {

class FocusService;

class FocusViewModel final : public QObject, public FocusMonitoring {
    Q_OBJECT
public:
    FocusViewModel(FocusService& service, Scheduler& scheduler, QObject* parent = nullptr);
    FocusViewModel(std::function<void()> startMonitoring, std::function<void()> stopMonitoring, Scheduler& scheduler,
        QObject* parent = nullptr);

    Published<std::optional<FocusEvent>> focusEvent;

    bool setMonitoringRequested(bool requested) override;
    void reconcileMonitoringState() override;
    void withdrawMonitoring() override;

    bool isMonitoringEnabled() const { return isMonitoringEnabled_; }
    std::uint64_t monitoringGeneration() const { return monitoringGeneration_; }

    // What the service hands over.
    void forwardEventForMonitoring(const FocusEvent& event);

private:
    std::function<void()> startMonitoring_;
    std::function<void()> stopMonitoring_;
    Scheduler& scheduler_;
    bool isMonitoringRequested_ = false;
    bool isMonitoringEnabled_ = false;
    std::uint64_t monitoringGeneration_ = 0;
};

} // namespace larkspire
