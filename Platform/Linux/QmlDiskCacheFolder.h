#pragma once

// The folder where Qt keeps the compiled QML of the program
// (<cache>/Larkspire/qmlcache, or QML_DISK_CACHE_PATH). Qt creates it with
// the process's umask; made here first, it and the folders above it that are
// missing are 0700, so no other user can plant code the views would run.

#include <QString>

namespace larkspire {

class QmlDiskCacheFolder {
public:
    static QString path();
    // Creates the folder owner-only when it is missing; false when it cannot be made.
    static bool prepare();
};

} // namespace larkspire
