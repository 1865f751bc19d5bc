/*
 * Starts and stops monitoring on request and publishes the service's events on a later turn. A
 * generation number, raised at each switch, ties an event to the monitoring run it came from.
 */
#include "FocusViewModel.h"

#include "FocusService.h"

#include <QPointer>

namespace larkspire {

// The service is captured by reference and must outlive the model's use of it. Its callback is
// replaced here, and the guard makes that callback harmless once the model is gone.
FocusViewModel::FocusViewModel(FocusService& service, Scheduler& scheduler, QObject* parent)
    : FocusViewModel([&service] { service.start(); }, [&service] { service.stop(); }, scheduler, parent)
{
    service.onEvent = [guard = QPointer(this)](const FocusEvent& event) {
        if (guard) {
            guard->forwardEventForMonitoring(event);
        }
    };
}

FocusViewModel::FocusViewModel(
    std::function<void()> startMonitoring, std::function<void()> stopMonitoring, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      startMonitoring_(std::move(startMonitoring)),
      stopMonitoring_(std::move(stopMonitoring)),
      scheduler_(scheduler)
{
}

bool FocusViewModel::setMonitoringRequested(bool requested)
{
    if (requested == isMonitoringRequested_) {
        return false;
    }
    isMonitoringRequested_ = requested;
    reconcileMonitoringState();
    return true;
}

void FocusViewModel::reconcileMonitoringState()
{
    if (isMonitoringRequested_ == isMonitoringEnabled_) {
        return;
    }
    // Raised before the callbacks run, so an event forwarded during the start already carries the
    // new number.
    ++monitoringGeneration_;
    isMonitoringEnabled_ = isMonitoringRequested_;
    if (isMonitoringEnabled_) {
        startMonitoring_();
    } else {
        stopMonitoring_();
    }
}

void FocusViewModel::withdrawMonitoring()
{
    setMonitoringRequested(false);
}

void FocusViewModel::forwardEventForMonitoring(const FocusEvent& event)
{
    scheduler_.post([guard = QPointer(this), generation = monitoringGeneration_, event] {
        FocusViewModel* model = guard.data();
        // An event of run 1 still waiting after a stop (2) and a restart (3) finds monitoring
        // enabled, but 1 is not 3, so it is dropped.
        if (model && model->isMonitoringEnabled_ && model->monitoringGeneration_ == generation) {
            model->focusEvent.set(event);
        }
    });
}

} // namespace larkspire
