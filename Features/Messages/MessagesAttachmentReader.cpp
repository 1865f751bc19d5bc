/*
 * Reads the attachment rows joined to one message and turns each into a MessagesAttachment. A
 * row's path goes through fileURL(), its type columns through contentType() and that result
 * through kind(); a display name is worked out when the kind is file. The connection belongs to
 * the caller and is borrowed for the query, and the helpers keep no state between calls beyond
 * constant lookup tables. Blank text in the path, type and name columns counts as absent, so a row
 * with poor data still yields an attachment.
 */
#include "MessagesAttachmentReader.h"

#include "Core/Data/LocalDataStoreError.h"
#include "Core/Data/SqliteConnection.h"
#include "Foundation/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesAttachments, "larkspire.feature.messages")

namespace {

// attachments() reads these columns by zero-based position (0 ROWID, 1 filename, 2 transfer_name,
// 3 mime_type, 4 uti), so a change of order here needs the same change there. A NULL
// hide_attachment counts as visible, and the join table's ROWID sets the order, not the
// attachment's.
const char* const attachmentsQuery = "SELECT\n    a.ROWID,\n    a.filename,\n    a.transfer_name,\n    a.mime_type,\n"
                                     "    a.uti\nFROM message_attachment_join AS maj\nINNER JOIN attachment AS a\n"
                                     "    ON a.ROWID = maj.attachment_id\nWHERE\n    maj.message_id = ?\n"
                                     "    AND COALESCE(a.hide_attachment, 0) = 0\nORDER BY maj.ROWID ASC;";

// The type identifiers Messages stores, as MIME types.
const QHash<QString, QString>& attachmentTypeIdentifiers()
{
    // The lookup is exact and case-sensitive. An identifier that is not listed is no error:
    // contentType() goes on to the MIME type column.
    static const QHash<QString, QString> types {
        {QStringLiteral("public.jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("public.png"), QStringLiteral("image/png")},
        {QStringLiteral("public.heic"), QStringLiteral("image/heic")},
        {QStringLiteral("public.heif"), QStringLiteral("image/heif")},
        {QStringLiteral("com.compuserve.gif"), QStringLiteral("image/gif")},
        {QStringLiteral("public.tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral("org.webmproject.webp"), QStringLiteral("image/webp")},
        {QStringLiteral("public.mpeg-4"), QStringLiteral("video/mp4")},
        {QStringLiteral("com.apple.quicktime-movie"), QStringLiteral("video/quicktime")},
        {QStringLiteral("public.3gpp"), QStringLiteral("video/3gpp")},
        {QStringLiteral("public.mpeg-4-audio"), QStringLiteral("audio/mp4")},
        {QStringLiteral("com.apple.m4a-audio"), QStringLiteral("audio/mp4")},
        {QStringLiteral("public.mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("com.apple.coreaudio-format"), QStringLiteral("audio/x-caf")},
        {QStringLiteral("public.aiff-audio"), QStringLiteral("audio/x-aiff")},
        {QStringLiteral("com.microsoft.waveform-audio"), QStringLiteral("audio/x-wav")},
        {QStringLiteral("org.3gpp.adaptive-multi-rate-audio"), QStringLiteral("audio/AMR")},
        {QStringLiteral("public.plain-text"), QStringLiteral("text/plain")},
        {QStringLiteral("com.adobe.pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("public.vcard"), QStringLiteral("text/vcard")},
        {QStringLiteral("public.zip-archive"), QStringLiteral("application/zip")},
    };
    return types;
}

// Folds missing, empty and white-space-only text into nullopt, so that callers need one test: "
// a.png " gives "a.png", "   " gives none.
std::optional<QString> trimmedAttachmentText(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<QString> displayFilename(const std::optional<QString>& transferName,
    const std::optional<QString>& filename, const std::optional<QUrl>& fileURL)
{
    if (const std::optional<QString> name = trimmedAttachmentText(transferName)) {
        return name;
    }
    // This URL exists when fileURL() found a regular file, so its name is that of a file on disk.
    if (fileURL) {
        return QFileInfo(fileURL->toLocalFile()).fileName();
    }
    // Reached when no file was found, so the name still comes from the stored path:
    // "~/x/report.pdf" gives "report.pdf" although nothing can be opened.
    if (const std::optional<QString> path = trimmedAttachmentText(filename)) {
        const QString name = QFileInfo(*path).fileName();
        // QFileInfo gives an empty name for a path that ends in a slash, which counts as no name.
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }
    return std::nullopt;
}

} // namespace

std::optional<QUrl> MessagesAttachmentReader::fileURL(const std::optional<QString>& filename)
{
    std::optional<QString> path = trimmedAttachmentText(filename);
    if (!path) {
        return std::nullopt;
    }
    // mid(1) drops the tilde and keeps the slash: with the home folder /home/u, "~/a.png" becomes
    // "/home/u/a.png". A form such as "~bob/a.png" is left alone and then refused as not absolute.
    if (*path == u"~" || path->startsWith(u"~/")) {
        path = QDir::homePath() + path->mid(1);
    }
    // QFileInfo would resolve a relative path against the process's working directory and could
    // hit an unrelated file.
    if (!QDir::isAbsolutePath(*path)) {
        return std::nullopt;
    }
    const QString clean = QDir::cleanPath(*path);
    // Only a regular file: a FIFO or a device there would hang the previews that open it.
    return QFileInfo(clean).isFile() ? std::optional<QUrl>(QUrl::fromLocalFile(clean)) : std::nullopt;
}

// The first source that gives a known type wins. A value that is present but not recognised does
// not end the search; it falls through to the next source.
QString MessagesAttachmentReader::contentType(
    const std::optional<QString>& uti, const std::optional<QString>& mimeType, const std::optional<QString>& filename)
{
    static const QMimeDatabase mimeDatabase;
    if (const std::optional<QString> identifier = trimmedAttachmentText(uti)) {
        if (const auto known = attachmentTypeIdentifiers().constFind(*identifier);
            known != attachmentTypeIdentifiers().cend()) {
            return *known;
        }
    }
    if (const std::optional<QString> mime = trimmedAttachmentText(mimeType)) {
        // name() is the database's canonical name, so an alias stored in the column does not reach
        // kind().
        if (const QMimeType type = mimeDatabase.mimeTypeForName(*mime); type.isValid()) {
            return type.name();
        }
    }
    if (const std::optional<QString> path = trimmedAttachmentText(filename)) {
        // Goes by the name alone, so it works for a file that is no longer there. An unknown
        // extension gives an empty list rather than a default type, which lets the empty result
        // below mean "not known". When several types share an extension, the first is taken.
        const QList<QMimeType> types = mimeDatabase.mimeTypesForFileName(QFileInfo(*path).fileName());
        if (!types.isEmpty()) {
            return types.constFirst().name();
        }
    }
    return {};
}

MessagesAttachment::Kind MessagesAttachmentReader::kind(const QString& contentType)
{
    static const QMimeDatabase mimeDatabase;
    const QMimeType type = mimeDatabase.mimeTypeForName(contentType);
    // The direct prefix test comes first, so a name the MIME database lacks is still sorted by its
    // own family. The ancestors then catch types filed under another family that derive from this
    // one.
    const auto conforms = [&](const QString& prefix) {
        if (contentType.startsWith(prefix)) {
            return true;
        }
        const QStringList parents = type.isValid() ? type.allAncestors() : QStringList();
        return std::any_of(
            parents.cbegin(), parents.cend(), [&](const QString& parent) { return parent.startsWith(prefix); });
    };
    if (contentType.isEmpty()) {
        return MessagesAttachment::Kind::file;
    }
    // The order of the three tests decides for a type that fits several families: audio wins over
    // image, and image over video.
    if (conforms(QStringLiteral("audio/"))) {
        return MessagesAttachment::Kind::audio;
    }
    if (conforms(QStringLiteral("image/"))) {
        return MessagesAttachment::Kind::image;
    }
    if (conforms(QStringLiteral("video/"))) {
        return MessagesAttachment::Kind::video;
    }
    return MessagesAttachment::Kind::file;
}

QList<MessagesAttachment> MessagesAttachmentReader::attachments(qint64 messageRowID, SqliteConnection& database)
{
    // Names the step about to run. It is set before each step, so that the catch block can log
    // which one threw.
    const char* failure = "Could not prepare Messages attachment query";
    try {
        SqliteStatement statement = database.prepare(attachmentsQuery);
        failure = "Could not bind Messages message RowID";
        statement.bind(1, messageRowID);
        failure = "Could not finish reading Messages attachments";
        QList<MessagesAttachment> attachments;
        // The list lives inside the try block, so a failure on a later row discards the rows
        // already read and the caller gets an empty list, not a partial one.
        while (statement.step()) {
            const std::optional<QString> filename = statement.text(1);
            MessagesAttachment attachment;
            attachment.id = QString::number(statement.integer(0));
            attachment.fileURL = fileURL(filename);
            attachment.kind = kind(contentType(statement.text(4), statement.text(3), filename));
            // Has to follow the assignment of fileURL and kind, as it depends on both. The other
            // kinds keep the default filename.
            if (attachment.kind == MessagesAttachment::Kind::file) {
                attachment.filename = displayFilename(statement.text(2), filename, attachment.fileURL);
            }
            attachments.append(attachment);
        }
        return attachments;
    } catch (const LocalDataStoreError& error) {
        qCWarning(lcMessagesAttachments).noquote() << failure << ":" << error.text();
        return {};
    }
}

} // namespace larkspire
