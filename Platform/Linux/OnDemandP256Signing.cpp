/*
 * Passes key making, key checks and signing on to the service behind the module's entry, resolved
 * once on whichever call comes first.
 */
#include "Platform/Linux/OnDemandP256Signing.h"

#include "Platform/Linux/CryptoModuleEntry.h"

namespace larkspire {

QString OnDemandP256Signing::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-crypto.so"));
}

OnDemandP256Signing::OnDemandP256Signing(QString modulePath) : module_(std::move(modulePath))
{
}

const P256Signing* OnDemandP256Signing::loaded() const
{
    std::call_once(resolving_, [this] {
        // The lookup gives an untyped pointer; taking the type from the entry's own declaration
        // keeps this cast in step with its signature.
        auto* entry = reinterpret_cast<decltype(&larkspire_p256_signing)>(module_.entry("larkspire_p256_signing"));
        signing_ = entry != nullptr ? entry() : nullptr;
    });
    return signing_;
}

QByteArray OnDemandP256Signing::makeKey() const
{
    const P256Signing* signing = loaded();
    return signing != nullptr ? signing->makeKey() : QByteArray();
}

bool OnDemandP256Signing::isKey(const QByteArray& der) const
{
    const P256Signing* signing = loaded();
    // Without the module a well-formed key is answered with false too.
    return signing != nullptr && signing->isKey(der);
}

std::optional<P256Signing::Signed> OnDemandP256Signing::sign(const QByteArray& der, const QByteArray& message) const
{
    const P256Signing* signing = loaded();
    return signing != nullptr ? signing->sign(der, message) : std::nullopt;
}

} // namespace larkspire
