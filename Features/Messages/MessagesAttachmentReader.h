#pragma once

// A message's visible attachments, in link order, on the reader's open
// connection: each one's file (a leading "~" is the home folder; present only
// while a regular file is there, since a FIFO would hang whoever opens it)
// and its kind, from its type identifier (a table of the common ones), else
// its MIME type, else its file name's extension (QMimeDatabase): audio, then
// image, then video, else a file named by its transfer name. Any SQLite
// failure gives no attachments and one log line.

#include "MessagesMessage.h"

#include <QList>

namespace larkspire {

class SqliteConnection;

struct MessagesAttachmentReader {
    static QList<MessagesAttachment> attachments(qint64 messageRowID, SqliteConnection& database);

    static std::optional<QUrl> fileURL(const std::optional<QString>& filename);
    // The MIME type name the attachment's description names; empty when none is known.
    static QString contentType(const std::optional<QString>& uti, const std::optional<QString>& mimeType,
        const std::optional<QString>& filename);
    static MessagesAttachment::Kind kind(const QString& contentType);
};

} // namespace larkspire
