#pragma once

// Follows the system's Focus assertions file: read once at start, again on
// every change in its folder and every 5 seconds, off the main thread; each
// readable answer is handed to `onState` on the main thread. Without a folder
// (no such records on this system) nothing is watched or read.

#include "FocusAssertionsReader.h"

#include "Foundation/Scheduler.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <functional>
#include <memory>

namespace larkspire {

class SerialQueue;

class FocusAssertionsWatch : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 5.0;

    FocusAssertionsWatch(FocusAssertionsReader reader, SerialQueue& queue, Scheduler& scheduler,
        std::function<void(const FocusAssertionState&)> onState, QObject* parent = nullptr);

    void start();
    void stop();
    // Reads the file now, off the main thread.
    void refresh();

private:
    void schedulePoll();

    std::shared_ptr<const FocusAssertionsReader> reader_;
    SerialQueue& queue_;
    Scheduler& scheduler_;
    std::function<void(const FocusAssertionState&)> onState_;
    std::unique_ptr<QFileSystemWatcher> folderWatch_;
    DelayedTask poll_;
    bool isRunning_ = false;
};

} // namespace larkspire
