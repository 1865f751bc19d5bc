/*
 * Binds one service name to the shared vault and forwards each operation under it. The two public
 * saves differ only in the prompt they pass to the private one, which checks the input before the
 * vault is touched.
 */
#include "Core/Keychain/LocalKeychain.h"

#include "Core/Data/TextRules.h"
#include "Core/Keychain/KeychainVault.h"
#include "Platform/SecretStore.h"

#include <algorithm>

namespace larkspire {

LocalKeychain::LocalKeychain(QString service, KeychainVault& vault) : service_(std::move(service)), vault_(&vault)
{
}

std::optional<QString> LocalKeychain::read(const QString& account)
{
    return vault_->read(service_, account);
}

void LocalKeychain::save(const QString& secret, const QString& account)
{
    save(secret, account, SecretPrompt::never);
}

void LocalKeychain::saveTyped(const QString& secret, const QString& account)
{
    save(secret, account, SecretPrompt::allowed);
}

void LocalKeychain::save(const QString& secret, const QString& account, SecretPrompt prompt)
{
    // The limit counts encoded bytes, not characters: 8,192 letters "é" take 16,384 bytes and
    // pass, one more is refused.
    if (account.isEmpty() || secret.isEmpty() || secret.toUtf8().size() > maximumSecretBytes
        || std::any_of(secret.cbegin(), secret.cend(), isLineBreak)) {
        throw Failure(KeychainStatus::invalidParameter);
    }
    vault_->save(secret, service_, account, prompt);
}

void LocalKeychain::remove(const QString& account)
{
    vault_->remove(service_, account);
}

} // namespace larkspire
