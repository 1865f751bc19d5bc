#pragma once

// The one entry of the cryptography module, "larkspire-crypto.so" (built from
// CryptoModule/), which OnDemandP256Signing loads on the first proof: the
// module's signing with OpenSSL, which lives as long as the program.

namespace larkspire {
class P256Signing;
} // namespace larkspire

extern "C" const larkspire::P256Signing* larkspire_p256_signing();
