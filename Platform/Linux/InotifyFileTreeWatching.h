#pragma once

// File-tree watches over inotify, which watches one folder at a time: every
// folder below a root gets its own watch (links to folders are not followed),
// a folder made later is watched at once and the files already in it are
// reported, and a renamed folder reports under its new path. A root that is
// missing, deleted, unmounted or moved away is reported as the root itself and
// waited for (through the nearest folder above it that exists); when it is made
// again it is watched and reported as itself once more. Running out of
// watches on a sub-folder is logged; so is an overflowing event queue, after
// which the batch names every watched folder itself. Each
// watch reads its events on a thread of its own at utility priority.
//
// With `Reach::directEntries` each folder is one watch and nothing below it is
// watched: every entry made, written, closed after writing, whose attributes
// changed, moved in or out or deleted directly in it is reported, folders
// included (a download folder, where a whole tree would cost a watch per folder).

#include "Platform/FileTreeWatching.h"

namespace larkspire {

class InotifyFileTreeWatching final : public FileTreeWatching {
public:
    enum class Reach { tree, directEntries };

    // How long a batch gathers changes after its first one.
    explicit InotifyFileTreeWatching(double latencySeconds = 0.4, Reach reach = Reach::tree)
        : latency_(latencySeconds), reach_(reach)
    {
    }

    std::unique_ptr<FileTreeWatch> watch(const QStringList& folders, Batch onChange) override;

private:
    double latency_;
    Reach reach_;
};

} // namespace larkspire
