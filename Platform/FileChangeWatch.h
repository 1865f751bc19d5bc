#pragma once

// Watches one file for writes, renames and attribute changes, on the thread
// that made it (which runs an event loop). The watch stays on the file first
// opened: a file later put in its place by a rename is not followed.
//
// Implementations: InotifyFileChangeWatch (Linux) and InactiveFileChangeWatch.

#include <QString>

#include <functional>

namespace larkspire {

class FileChangeWatch {
public:
    virtual ~FileChangeWatch() = default;
    // False when the file cannot be watched (missing, unreadable); then nothing is reported.
    virtual bool watch(const QString& path, std::function<void()> onChange) = 0;

protected:
    FileChangeWatch() = default;
    FileChangeWatch(const FileChangeWatch&) = default;
    FileChangeWatch& operator=(const FileChangeWatch&) = default;
};

} // namespace larkspire
