#include "ProviderCredential.h"

namespace larkspire {

ProviderCredential keychainCredential(KeychainQueue& keychain, QString account)
{
    // The providers check that they still exist when the answer comes.
    return [&keychain, account = std::move(account)](
               KeychainQueue::ReadDone done) { keychain.read(account, nullptr, std::move(done)); };
}

ProviderResult<QString> providerKey(const KeychainQueue::Read& answer)
{
    if (answer.failure) {
        return ProviderFailure(LocalFailure {answer.failure->description()});
    }
    if (!answer.secret || answer.secret->isEmpty()) {
        return ProviderError::disconnected;
    }
    return *answer.secret;
}

} // namespace larkspire
