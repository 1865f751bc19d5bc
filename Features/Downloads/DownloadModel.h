#pragma once

// One download that is growing now, as the download monitor reports it. Its
// id is the file's cleaned path; two values are equal when every field is
// (progress by exact equality).

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace larkspire {

struct DownloadModel {
    // The file, or the partial-download folder, on disk.
    QUrl url;
    // The name without its partial-download suffixes, or the browser's target name.
    QString displayName;
    // The watched folder that holds it ("Downloads").
    QString directoryName;
    qint64 byteCount = 0;
    qint64 estimatedTotalByteCount = 0;
    // Fraction done, 0 to 1.
    double progress = 0;
    // When it was last seen growing.
    QDateTime lastUpdatedAt;
    bool isTemporaryFile = false;
    qint64 bytesPerSecond = 0;

    QString id() const { return url.path(); }
    bool operator==(const DownloadModel&) const = default;
};

using DownloadList = QList<DownloadModel>;

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::DownloadModel)
