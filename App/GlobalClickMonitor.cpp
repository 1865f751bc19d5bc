/*
 * Passes button presses from the pointer source to one handler at a time; holding a handler is
 * also what counts as monitoring.
 */
#include "App/GlobalClickMonitor.h"

namespace larkspire {

GlobalClickMonitor::GlobalClickMonitor(std::unique_ptr<GlobalPointerEventSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source))
{
    connect(source_.get(), &GlobalPointerEventSource::buttonPressed, this, [this](PointerButton button, quint64 time) {
        if (handler_) {
            handler_(button, time);
        }
    });
}

GlobalClickMonitor::~GlobalClickMonitor()
{
    stop();
}

void GlobalClickMonitor::start(std::function<void(PointerButton, quint64)> handler)
{
    stop();
    // Set before the source starts, so that no press finds the handler empty.
    handler_ = std::move(handler);
    source_->start(GlobalPointerEventSource::Kind::buttonPress);
}

void GlobalClickMonitor::stop()
{
    source_->stop();
    handler_ = nullptr;
}

} // namespace larkspire
