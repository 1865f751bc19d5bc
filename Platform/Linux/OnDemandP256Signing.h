#pragma once

// P-256 signing from the cryptography module, loaded on the first call rather
// than at start-up (libcrypto costs the program a megabyte and more). Without
// the module no key is made and nothing is signed. Thread-safe.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/P256Signing.h"

#include <mutex>

namespace larkspire {

class OnDemandP256Signing final : public P256Signing {
public:
    // "larkspire-crypto.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandP256Signing(QString modulePath = moduleBesideProgram());

    QByteArray makeKey() const override;
    bool isKey(const QByteArray& der) const override;
    std::optional<Signed> sign(const QByteArray& der, const QByteArray& message) const override;

private:
    const P256Signing* loaded() const;

    mutable OnDemandModule module_;
    mutable std::once_flag resolving_;
    mutable const P256Signing* signing_ = nullptr;
};

} // namespace larkspire
