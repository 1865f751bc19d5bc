#pragma once

// P-256 signing with OpenSSL's libcrypto. Keys are restored from and written
// as DER by d2i_AutoPrivateKey and i2d_PrivateKey; a key of another kind or
// size is no key.

#include "Platform/P256Signing.h"

namespace larkspire {

class OpenSslP256Signing final : public P256Signing {
public:
    QByteArray makeKey() const override;
    bool isKey(const QByteArray& der) const override;
    std::optional<Signed> sign(const QByteArray& der, const QByteArray& message) const override;
};

} // namespace larkspire
