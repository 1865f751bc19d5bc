#pragma once

// JSON that keeps the kind of every value: each value is an object
// {"type": <kind>, "value": <payload>} with the kinds "bool", "integer",
// "double" (NaN and infinities as the strings "nan", "inf", "-inf"), "string",
// "stringList", "array", "dictionary" and "data" (base64).

#include <QJsonValue>
#include <QVariant>

namespace larkspire::TypedJson {

// An invalid QJsonValue (Undefined) for a value of no supported kind.
QJsonValue encode(const QVariant& value);
// An invalid QVariant for anything that is not a well-formed typed value.
QVariant decode(const QJsonValue& json);

} // namespace larkspire::TypedJson
