/*
 * Writes the envelope as a JSON object with snake_case keys and reads it back, giving none unless
 * each member is there with the right type.
 */
#include "DeviceProofEnvelope.h"

namespace larkspire {

QJsonObject DeviceProofEnvelope::toJson() const
{
    return {
        {QStringLiteral("version"), version},
        {QStringLiteral("public_key"), publicKey},
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("nonce"), nonce},
        {QStringLiteral("signature"), signature},
    };
}

std::optional<DeviceProofEnvelope> DeviceProofEnvelope::fromJson(const QJsonObject& object)
{
    const QJsonValue version = object.value(QStringLiteral("version"));
    const QJsonValue publicKey = object.value(QStringLiteral("public_key"));
    const QJsonValue timestamp = object.value(QStringLiteral("timestamp"));
    const QJsonValue nonce = object.value(QStringLiteral("nonce"));
    const QJsonValue signature = object.value(QStringLiteral("signature"));
    // A missing member reads as undefined and fails its type test, so absence needs no test of its
    // own.
    if (!version.isDouble() || !publicKey.isString() || !timestamp.isDouble() || !nonce.isString()
        || !signature.isString()) {
        return std::nullopt;
    }
    // The timestamp is read as 64 bits; milliseconds since 1970 are far beyond an int.
    return DeviceProofEnvelope {
        version.toInt(), publicKey.toString(), timestamp.toInteger(), nonce.toString(), signature.toString()};
}

} // namespace larkspire
