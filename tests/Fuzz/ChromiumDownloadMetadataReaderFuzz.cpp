// A browser's "History" database, as any file in its place may be: an answer
// always has a size of at least one byte.

#include "Features/Downloads/ChromiumDownloadMetadataReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    LARKSPIRE_FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("History"));
    {
        QFile file(path);
        LARKSPIRE_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const std::optional<larkspire::ChromiumDownloadInfo> info
        = larkspire::ChromiumDownloadMetadataReader::queryDownload(path,
            QStringLiteral("/home/user/Downloads/file.zip.crdownload"),
            QStringLiteral("/home/user/Downloads/file.zip"));
    if (info) {
        LARKSPIRE_FUZZ_CHECK(info->totalBytes >= 1);
    }
    // The database is only read: the file is as it was written.
    QFile file(path);
    LARKSPIRE_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    LARKSPIRE_FUZZ_CHECK(file.readAll() == larkspire::fuzzBytes(data, size));
    return 0;
}
