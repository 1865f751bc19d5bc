/*
 * Keeps a listener up to date with the Focus assertions file through a folder watch and a
 * repeating poll, which both end in refresh. A refresh reads on the serial queue and posts the
 * answer to the main thread, where the callback runs. Calling start without a path or while
 * already running does nothing.
 */
#include "FocusAssertionsWatch.h"

#include "Foundation/MainThread.h"
#include "Foundation/SerialQueue.h"

#include <QFileInfo>
#include <QPointer>

namespace larkspire {

FocusAssertionsWatch::FocusAssertionsWatch(FocusAssertionsReader reader, SerialQueue& queue, Scheduler& scheduler,
    std::function<void(const FocusAssertionState&)> onState, QObject* parent)
    : QObject(parent),
      reader_(std::make_shared<const FocusAssertionsReader>(std::move(reader))),
      queue_(queue),
      scheduler_(scheduler),
      onState_(std::move(onState))
{
}

void FocusAssertionsWatch::start()
{
    const std::optional<QString>& path = reader_->path();
    if (isRunning_ || !path) {
        return;
    }
    isRunning_ = true;
    refresh();
    folderWatch_ = std::make_unique<QFileSystemWatcher>();
    // A folder that cannot be watched leaves the poll.
    folderWatch_->addPath(QFileInfo(path.value()).absolutePath());
    connect(folderWatch_.get(), &QFileSystemWatcher::directoryChanged, this, [this] { refresh(); });
    schedulePoll();
}

void FocusAssertionsWatch::stop()
{
    isRunning_ = false;
    folderWatch_.reset();
    poll_.cancel();
}

void FocusAssertionsWatch::schedulePoll()
{
    // Each run refreshes and then books the next one, so the chain ends once stop has cleared
    // isRunning_ or the watch is gone.
    poll_ = scheduler_.schedule(pollInterval, [guard = QPointer(this)] {
        FocusAssertionsWatch* watch = guard.data();
        if (watch && watch->isRunning_) {
            watch->refresh();
            watch->schedulePoll();
        }
    });
}

void FocusAssertionsWatch::refresh()
{
    // The job shares ownership of the reader, so the read itself needs nothing from the watch,
    // whose guard is looked at only back on the main thread.
    queue_.async([reader = reader_, guard = QPointer(this)] {
        const FocusAssertionState state = reader->readState();
        if (state.kind == FocusAssertionState::Kind::unreadable) {
            return;
        }
        postToMainThread(nullptr, [guard, state] {
            FocusAssertionsWatch* watch = guard.data();
            if (watch && watch->onState_) {
                watch->onState_(state);
            }
        });
    });
}

} // namespace larkspire
