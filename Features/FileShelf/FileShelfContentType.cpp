/*
 * Finds a file's MIME type with Qt's MIME database and translates it into a uniform type
 * identifier. of() looks at the file and passes the type's name to identifierForMimeType(), which
 * reads a fixed table and falls back to a name built from the MIME type itself. Neither keeps
 * state beyond static objects made on first use.
 */
#include "Features/FileShelf/FileShelfContentType.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace larkspire {

namespace {

// Keys are compared exactly, so they must be the canonical names QMimeType::name() gives. Adding a
// pair changes what of() returns for files that until then got the fallback name. Content the
// database cannot recognise comes from it as application/octet-stream and thus becomes
// public.data.
const QHash<QString, QString>& fileShelfIdentifiersByMimeType()
{
    static const QHash<QString, QString> identifiers {
        {QStringLiteral("application/octet-stream"), QStringLiteral("public.data")},
        {QStringLiteral("inode/directory"), QStringLiteral("public.folder")},
        {QStringLiteral("image/png"), QStringLiteral("public.png")},
        {QStringLiteral("image/jpeg"), QStringLiteral("public.jpeg")},
        {QStringLiteral("image/tiff"), QStringLiteral("public.tiff")},
        {QStringLiteral("image/gif"), QStringLiteral("com.compuserve.gif")},
        {QStringLiteral("image/bmp"), QStringLiteral("com.microsoft.bmp")},
        {QStringLiteral("image/heic"), QStringLiteral("public.heic")},
        {QStringLiteral("image/heif"), QStringLiteral("public.heif")},
        {QStringLiteral("image/webp"), QStringLiteral("org.webmproject.webp")},
        {QStringLiteral("image/svg+xml"), QStringLiteral("public.svg-image")},
        {QStringLiteral("image/vnd.microsoft.icon"), QStringLiteral("com.microsoft.ico")},
        {QStringLiteral("application/pdf"), QStringLiteral("com.adobe.pdf")},
        {QStringLiteral("text/plain"), QStringLiteral("public.plain-text")},
        {QStringLiteral("text/html"), QStringLiteral("public.html")},
        {QStringLiteral("text/csv"), QStringLiteral("public.comma-separated-values-text")},
        {QStringLiteral("text/markdown"), QStringLiteral("net.daringfireball.markdown")},
        {QStringLiteral("application/json"), QStringLiteral("public.json")},
        {QStringLiteral("application/xml"), QStringLiteral("public.xml")},
        {QStringLiteral("application/zip"), QStringLiteral("public.zip-archive")},
        {QStringLiteral("application/gzip"), QStringLiteral("org.gnu.gnu-zip-archive")},
        {QStringLiteral("application/x-tar"), QStringLiteral("public.tar-archive")},
        {QStringLiteral("application/rtf"), QStringLiteral("public.rtf")},
        {QStringLiteral("audio/mpeg"), QStringLiteral("public.mp3")},
        {QStringLiteral("audio/x-wav"), QStringLiteral("com.microsoft.waveform-audio")},
        {QStringLiteral("audio/flac"), QStringLiteral("org.xiph.flac")},
        {QStringLiteral("audio/mp4"), QStringLiteral("public.mpeg-4-audio")},
        {QStringLiteral("video/mp4"), QStringLiteral("public.mpeg-4")},
        {QStringLiteral("video/quicktime"), QStringLiteral("com.apple.quicktime-movie")},
        {QStringLiteral("video/webm"), QStringLiteral("org.webmproject.webm")},
    };
    return identifiers;
}

} // namespace

QString FileShelfContentType::identifierForMimeType(const QString& mimeType)
{
    const auto found = fileShelfIdentifiersByMimeType().constFind(mimeType);
    if (found != fileShelfIdentifiersByMimeType().constEnd()) {
        return *found;
    }
    // Slashes become dots: "application/x-7z-compressed" gives
    // "org.freedesktop.mime.application.x-7z-compressed".
    QString own = mimeType;
    own.replace(QLatin1Char('/'), QLatin1Char('.'));
    return QStringLiteral("org.freedesktop.mime.") + own;
}

std::optional<FileShelfContentType> FileShelfContentType::of(const QString& path)
{
    // exists() follows symbolic links, so a link whose target is gone gives no type.
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    static const QMimeDatabase database;
    // MatchDefault weighs the name and the content, so a file without a telling suffix can still
    // be recognised by its bytes.
    const QMimeType mime = database.mimeTypeForFile(info, QMimeDatabase::MatchDefault);
    if (!mime.isValid()) {
        return std::nullopt;
    }
    // A directory is never an image, whatever its MIME type.
    return FileShelfContentType {
        identifierForMimeType(mime.name()), !info.isDir() && mime.name().startsWith(QLatin1String("image/"))};
}

} // namespace larkspire
