#pragma once

// The private folders in which dropped files are copied before AirDrop sends
// them: one folder per drop, named by a new UUID, under "AirDrop" in
// "Larkspire-<uid>" of the temporary folder. Another user may plant a folder
// or a link there first, so each folder on the way must be a real folder
// (lstat: no link) that we own and no one else may enter, or nothing is
// staged. Copies keep links as links; deletions follow no link. Folders left
// by an earlier run are swept when the controller starts.
//
// make() blocks and runs on a background thread; the rest on any thread.

#include "Foundation/FileTreeCopy.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <stop_token>

namespace larkspire {

// The staged form of one drop: the copies, in the order of the dropped files,
// and the drop's own folder, which holds exactly those copies.
struct ResolvedAirDropBatch {
    QList<QUrl> urls;
    QUrl temporaryDirectory;
};

class AirDropStaging {
public:
    // "<temporary folder>/Larkspire-<uid>/AirDrop".
    static QString defaultRoot();

    explicit AirDropStaging(QString root = defaultRoot());

    const QString& root() const { return root_; }
    // Copies the files into a new batch folder. Throws FileTreeCopyError (the
    // batch folder is removed after a failed copy); a stop asked for ends it so.
    ResolvedAirDropBatch make(const QList<QUrl>& files, std::stop_token stop = {}) const;
    // Deletes every entry of the root; silent when it cannot be listed or is not ours.
    void removeAbandonedBatches() const;
    static void removeBatch(const ResolvedAirDropBatch& batch);
    // The first free name in the folder: the name, then "photo-1.png", "photo-2.png";
    // an empty base becomes "DroppedFile-<position + 1>".
    static QString uniqueDestinationPath(const QString& folder, const QString& preferredName, int fallbackIndex);

private:
    QString root_;
};

} // namespace larkspire
