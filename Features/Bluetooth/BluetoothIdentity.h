#pragma once

// How devices reported by different system sources are matched: the
// normalised identifier (lower case, without ":", "-" and " ": A4:83-E7 1f is
// a483e71f) of addresses, serial numbers and cache keys, and the normalised
// product name (lower case, letters and digits only: John's AirPods Pro is
// johnsairpodspro). Values read as text are strings, or data that is UTF-8;
// empty text counts as absent.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace larkspire::BluetoothIdentity {

std::optional<QString> text(const QVariant& value);
QString normalizedIdentifierOfText(const QString& text);
// None for an empty result or a value that is not text.
std::optional<QString> normalizeBluetoothIdentifier(const QVariant& value);
QString normalizeProductName(const QString& name);
// The texts under the profiler's five address keys, each once, as they stand.
QStringList profilerAddressCandidates(const QVariantMap& properties);
// `identifier` (normalised) is the entry's key, or its address or serial number.
bool matchesBluetoothIdentifier(const QString& identifier, const QString& key, const QVariantMap& payload);

} // namespace larkspire::BluetoothIdentity
