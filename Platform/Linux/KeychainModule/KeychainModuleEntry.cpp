/*
 * Exports a C-linkage factory, visible under its unmangled name, returning a new store.
 */
#include "Platform/Linux/KeychainModuleEntry.h"

#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"

extern "C" __attribute__((visibility("default"))) larkspire::SecretStore* larkspire_make_secret_store()
{
    return new larkspire::LibsecretSecretStore();
}
