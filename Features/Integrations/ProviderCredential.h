#pragma once

// A provider's key, asked afresh for every fetch: the credential hands the
// keychain's answer to `done` on the main thread, at once or on a later turn.
// The providers keep no key between fetches.

#include "ProviderError.h"

#include "Core/Keychain/KeychainQueue.h"

#include <QString>

#include <functional>

namespace larkspire {

using ProviderCredential = std::function<void(KeychainQueue::ReadDone done)>;

// The key of one account, asked on the keychain's queue.
ProviderCredential keychainCredential(KeychainQueue& keychain, QString account);

// The key an answer holds: `disconnected` for none or an empty one, a
// keychain that could not be read as its LocalFailure.
ProviderResult<QString> providerKey(const KeychainQueue::Read& answer);

} // namespace larkspire
