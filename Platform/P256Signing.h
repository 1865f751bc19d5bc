#pragma once

// ECDSA with the P-256 curve over SHA-256, for the device's proofs. Keys are
// private keys in DER as the cryptography library writes them. Every call
// may come from any thread.

#include <QByteArray>

#include <optional>

namespace larkspire {

class P256Signing {
public:
    struct Signed {
        // The key's uncompressed public point, 65 bytes.
        QByteArray publicPoint;
        // r then s, 32 bytes each, big-endian.
        QByteArray signature;
    };

    virtual ~P256Signing() = default;
    // A new private key; empty when none can be made.
    virtual QByteArray makeKey() const = 0;
    // Whether `der` is a P-256 private key.
    virtual bool isKey(const QByteArray& der) const = 0;
    // `message` signed with the key `der`; none when that fails.
    virtual std::optional<Signed> sign(const QByteArray& der, const QByteArray& message) const = 0;

protected:
    P256Signing() = default;
    P256Signing(const P256Signing&) = default;
    P256Signing& operator=(const P256Signing&) = default;
};

} // namespace larkspire
