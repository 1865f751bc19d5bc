#pragma once

// The folder in which the file tray keeps the files it owns: the copies it
// made, the files it received and the user's files moved into it. Files come
// in under free names ("report 2.pdf") and a copy is written in a hidden
// staging folder (".larkspire-partial-<UUID>") and moved to its final name only
// when it is complete, so the folder never shows half a copy.
//
// Copies keep symbolic links as links and refuse pipes, sockets and devices;
// deletions never follow a link; nothing outside the folder is deleted. One
// process-wide lock serialises imports, adoptions and the start-up clean-up;
// the files an import or adoption placed are spared by the clean-up of
// untracked entries until the tray has listed them (releasePlacedFiles()).
//
// importItems() and adoptItems() block and run on a background thread; the
// rest runs on the main thread.

#include "Foundation/FileTreeCopy.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <stop_token>

namespace larkspire {

// A failed import or adoption: the file system's own message and error number.
using FileTrayStorageError = FileTreeCopyError;

class FileTrayStorage {
public:
    FileTrayStorage() = delete;

    static QString partialPrefix() { return QStringLiteral(".larkspire-partial-"); }
    // The data folder's "Larkspire/FileTray"; nothing is created.
    static QUrl defaultRootURL();

    // Copies every source into the folder, all or nothing; the copies' URLs in
    // source order. A stop asked for ends it as a failure (ECANCELED).
    static QList<QUrl> importItems(const QList<QUrl>& sources, const QUrl& rootURL, std::stop_token stop = {});
    // Moves every source into the folder (copying across file systems); the
    // new URLs in source order. Files moved before a failure stay in the folder.
    static QList<QUrl> adoptItems(const QList<QUrl>& sources, const QUrl& rootURL);
    // The URL (its folders' links resolved) when it lies inside the folder and
    // something exists there; none otherwise, and for the folder itself.
    static std::optional<QUrl> storedFileURL(const QUrl& url, const QUrl& rootURL);
    static void deleteIfStoredInTray(const QUrl& url, const QUrl& rootURL);
    // Deletes what the delete of a removed item asks for, only inside the folder;
    // the error's text when it failed.
    static std::optional<QString> deleteStoredFile(const QUrl& url, const QUrl& rootURL);
    // A free name in the folder for the source's name.
    static QUrl uniqueDestinationURL(const QUrl& source, const QUrl& directory);
    // Deletes every visible entry of the folder that is not kept and that no
    // running import or adoption placed.
    static void removeUntrackedItems(const QList<QUrl>& keeping, const QUrl& rootURL);
    // Deletes the staging folders an interrupted import left.
    static void removeAbandonedPartialCopies(const QUrl& rootURL);
    // The tray has listed (or given up) files an import or adoption placed.
    static void releasePlacedFiles(const QList<QUrl>& urls);
};

} // namespace larkspire
