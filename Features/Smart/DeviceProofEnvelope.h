#pragma once

// The device proof a Smart request carries: the signing key's public key as
// its 65-byte uncompressed point, the time in milliseconds since 1970, a
// fresh lower-case UUID and the 64-byte raw signature (r then s), the byte
// strings in standard Base64.

#include <QJsonObject>
#include <QString>

#include <optional>

namespace larkspire {

struct DeviceProofEnvelope {
    int version = 1;
    QString publicKey;
    qint64 timestamp = 0;
    QString nonce;
    QString signature;

    bool operator==(const DeviceProofEnvelope&) const = default;

    QJsonObject toJson() const;
    // All five members are required.
    static std::optional<DeviceProofEnvelope> fromJson(const QJsonObject& object);
};

} // namespace larkspire
