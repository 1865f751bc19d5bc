/*
 * Reads a record file through the capped reader and parses it into a JSON object, keeping a file
 * that could not be read apart from one whose contents are refused.
 */
#include "FocusRecordFile.h"

#include "Foundation/BoundedFileReader.h"

#include <QJsonDocument>

namespace larkspire {

FocusRecordFile::Result FocusRecordFile::read(const QString& path)
{
    const BoundedFileReader::Result file = BoundedFileReader::read(path, maximumSize);
    switch (file.outcome) {
    case BoundedFileReader::Outcome::read:
        return decode(file.contents);
    case BoundedFileReader::Outcome::tooLarge:
        return {Outcome::undecodable, {}};
    // Every remaining outcome gives the default Result: unreadable, with an empty root.
    default:
        return {};
    }
}

FocusRecordFile::Result FocusRecordFile::decode(const QByteArray& bytes)
{
    // Repeated here because decode() can also be called directly; exactly 4194304 bytes still
    // passes.
    if (bytes.size() > maximumSize) {
        return {Outcome::undecodable, {}};
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {Outcome::undecodable, {}};
    }
    return {Outcome::read, document.object()};
}

} // namespace larkspire
