/*
 * Turns Qt's file-change signal into written or replaced by checking, on each change, whether the
 * log still exists and is still being watched.
 */
#include "Core/Data/WriteAheadLogWatch.h"

#include <QFileInfo>

namespace larkspire {

WriteAheadLogWatch::WriteAheadLogWatch(QString logPath) : logPath_(std::move(logPath))
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString&) {
        if (isReplaced_) {
            return;
        }
        // A log renamed or deleted leaves the watch.
        if (!watcher_.files().contains(logPath_) || !QFileInfo::exists(logPath_)) {
            // Set before the signal goes out, so no later change can emit again.
            isReplaced_ = true;
            Q_EMIT replaced();
        } else {
            Q_EMIT written();
        }
    });
}

std::unique_ptr<WriteAheadLogWatch> WriteAheadLogWatch::watch(const QString& databasePath)
{
    const QString logPath = databasePath + QStringLiteral("-wal");
    if (!QFileInfo(logPath).isFile()) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<WriteAheadLogWatch> watch(new WriteAheadLogWatch(logPath));
    return watch->watcher_.addPath(logPath) ? std::move(watch) : nullptr;
}

} // namespace larkspire
