#pragma once

// What a name in the download folder says: whether it is a partial download
// (".download", ".crdownload", ".part", ".partial" or ".tmp", any case) and
// the name to show for it, its partial-download suffixes taken off
// ("video.mp4.crdownload" → "video.mp4", "data.tmp.part" → "data"; ".tmp" stays).

#include <QByteArrayView>
#include <QString>

namespace larkspire {

class DownloadFileNames {
public:
    static bool isTemporaryDownloadFile(const QString& name);
    // The same test on the name's bytes as the file system gives them (the suffixes are ASCII).
    static bool isTemporaryDownloadFile(QByteArrayView encodedName);
    static QString displayName(const QString& name);
    // The name's last extension, lower-cased ("crdownload"); empty when it has none.
    static QString lastExtension(const QString& name);
};

} // namespace larkspire
