#pragma once

// The one entry of the keychain module, "larkspire-keychain.so" (built from
// KeychainModule/), which OnDemandSecretStore loads on the first question to
// the keyring: a new store on the Secret Service through libsecret, owned by
// the caller.

namespace larkspire {
class SecretStore;
} // namespace larkspire

extern "C" larkspire::SecretStore* larkspire_make_secret_store();
