#pragma once

// Change notices for every file below a few folders: the paths of the files
// created, written, renamed or deleted there, delivered in batches that
// gather about 0.4 s of changes, from the watch's own thread. A watch reports
// nothing from before its creation; dropping it stops it. A batch that names
// a watched folder itself lost some of the changes in it: so does one that
// names a folder gone or made again, which the watch then follows at its
// path. An implementation
// may be made to watch only the folders' direct entries (InotifyFileTreeWatching).

#include <QStringList>

#include <functional>
#include <memory>

namespace larkspire {

class FileTreeWatch {
public:
    virtual ~FileTreeWatch() = default;

protected:
    FileTreeWatch() = default;
    FileTreeWatch(const FileTreeWatch&) = default;
    FileTreeWatch& operator=(const FileTreeWatch&) = default;
};

class FileTreeWatching {
public:
    using Batch = std::function<void(const QStringList& paths)>;

    virtual ~FileTreeWatching() = default;

    // None when no watch can be set up, or none of `folders` can be watched or waited for.
    virtual std::unique_ptr<FileTreeWatch> watch(const QStringList& folders, Batch onChange) = 0;

protected:
    FileTreeWatching() = default;
    FileTreeWatching(const FileTreeWatching&) = default;
    FileTreeWatching& operator=(const FileTreeWatching&) = default;
};

} // namespace larkspire
