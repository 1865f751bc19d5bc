#pragma once

// JSON that keeps every number's digits, for records holding money: the
// platform's JSON document reads numbers as doubles. A document is held as a
// QCborValue tree (maps, arrays, strings, booleans, null) in which each number
// is its JSON text under the tag `numberTag`.

#include "ExactDecimal.h"

#include <QByteArray>
#include <QCborValue>

#include <optional>

namespace larkspire::ExactJson {

inline constexpr QCborTag numberTag {0x4a53};

std::optional<QCborValue> parse(const QByteArray& json);
QByteArray write(const QCborValue& value);

QCborValue number(const QString& text);
QCborValue number(double value);
QCborValue number(qint64 value);
QCborValue number(const ExactDecimal& value);

// A member read as its type; none when it is absent or of another type.
std::optional<QString> string(const QCborValue& value);
std::optional<double> toDouble(const QCborValue& value);
// Only a number written without fraction or exponent.
std::optional<qint64> toInteger(const QCborValue& value);
std::optional<ExactDecimal> toDecimal(const QCborValue& value);

} // namespace larkspire::ExactJson
