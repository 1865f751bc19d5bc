#pragma once

// A system without the cryptography: no key is made and nothing is signed.

#include "Platform/P256Signing.h"

namespace larkspire {

class InactiveP256Signing final : public P256Signing {
public:
    QByteArray makeKey() const override { return {}; }
    bool isKey(const QByteArray&) const override { return false; }
    std::optional<Signed> sign(const QByteArray&, const QByteArray&) const override { return std::nullopt; }
};

} // namespace larkspire
