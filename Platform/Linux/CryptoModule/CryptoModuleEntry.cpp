/*
 * Shares one signing object, built on the first call; callers must not delete it.
 */
#include "Platform/Linux/CryptoModuleEntry.h"

#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"

extern "C" __attribute__((visibility("default"))) const larkspire::P256Signing* larkspire_p256_signing()
{
    static const larkspire::OpenSslP256Signing signing;
    return &signing;
}
