#pragma once

// Reading one of the system's Focus record files: whole, up to a size cap, as
// a JSON object. The records are the system's, so anything over the cap, not
// UTF-8, nested deeper than the JSON parser allows or not an object is refused.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace larkspire {

class FocusRecordFile {
public:
    static constexpr qint64 maximumSize = 4 * 1024 * 1024;

    enum class Outcome { read, unreadable, undecodable };
    struct Result {
        Outcome outcome = Outcome::unreadable;
        QJsonObject root;
    };

    static Result read(const QString& path);
    static Result decode(const QByteArray& bytes);
};

} // namespace larkspire
