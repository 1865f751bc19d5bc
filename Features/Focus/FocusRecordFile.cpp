#include "FocusRecordFile.h"

#include <QFile>
#include <QJsonDocument>

namespace larkspire {

FocusRecordFile::Result FocusRecordFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.read(maximumSize + 1);
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    return decode(bytes);
}

FocusRecordFile::Result FocusRecordFile::decode(const QByteArray& bytes)
{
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
