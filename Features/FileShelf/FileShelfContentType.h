#pragma once

// The kind of a file as a uniform type identifier ("public.png",
// "com.adobe.pdf", "public.folder"), the stored form of a tray item's type:
// the file's MIME type by its content and name, turned into the identifier
// of the same type. A MIME type without one keeps its own name under
// "org.freedesktop.mime." ("org.freedesktop.mime.image.x-xcf").

#include <QString>

#include <optional>

namespace larkspire {

struct FileShelfContentType {
    QString identifier;
    // An image type, whose text the shelf reads.
    bool isImage = false;

    bool operator==(const FileShelfContentType&) const = default;

    // None when nothing is at the path.
    static std::optional<FileShelfContentType> of(const QString& path);
    static QString identifierForMimeType(const QString& mimeType);
};

} // namespace larkspire
