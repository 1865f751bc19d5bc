#pragma once

// The program's own folders and files, reachable by its user alone whatever
// the process's umask: folders are made 0700 and files 0600 as they are
// created. What exists already never gets a permission back (a folder the
// user made read-only stays read-only); restrictToOwner() only takes away.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace larkspire {

class OwnerOnlyFiles {
public:
    // Creates the folder and every missing folder above it, each 0700; true
    // when the path is a folder afterwards.
    static bool createFolder(const QString& path);
    // Creates the file empty and 0600 unless it exists; true when it exists afterwards.
    static bool createFile(const QString& path);
    // Replaces the file's contents through a 0600 temporary file in the same
    // folder, renamed over it once written and synced; the folder must exist.
    static bool writeAtomically(const QString& path, const QByteArray& contents);
    enum class Entry { file, folder };
    enum class Restriction {
        done, // the user's own entry, now without the permissions taken away
        refused, // a link, a device or another user's entry stands there: left as it is
        failed, // nothing there, or it could not be opened or changed
    };
    // Takes away every permission of group and others and every owner
    // permission outside `allowed`; never adds one. Only the user's own
    // regular file or folder is changed, as it was opened without following
    // a link, so that nothing put in its place is changed instead.
    static Restriction restrictToOwner(const QString& path, mode_t allowed, Entry entry);
};

} // namespace larkspire
