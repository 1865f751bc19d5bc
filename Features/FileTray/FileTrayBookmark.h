#pragma once

// What finds a referenced file again after it was renamed: the file's device
// and inode with the path it had. Resolving looks at the path first (the same
// file there: found, not stale), then among the entries of the path's old
// folder (the file renamed in place: found, stale), and fails otherwise, in
// which case the tray works by the stored path. The bytes are a fixed binary
// record, capped and read strictly, so a stored value that was tampered with
// or cut resolves as no bookmark.

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace larkspire {

class FileTrayBookmark {
public:
    struct Resolution {
        QUrl url;
        // The file no longer lies at the recorded path: make a new bookmark.
        bool isStale = false;
    };

    FileTrayBookmark() = delete;

    // None when nothing exists at the URL's path.
    static std::optional<QByteArray> create(const QUrl& fileURL);
    static std::optional<Resolution> resolve(const QByteArray& bookmark);

    // The longest bookmark: the header and a path of PATH_MAX bytes.
    static qsizetype maximumSize();
};

} // namespace larkspire
