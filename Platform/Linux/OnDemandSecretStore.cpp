/*
 * Passes keyring calls on to a store that the module makes on the first of them. The lock covers
 * making and closing the store, not the calls passed on, so a lookup that takes long holds up
 * neither other callers nor close(). Closing is final, whether or not a store was made before.
 */
#include "Platform/Linux/OnDemandSecretStore.h"

#include "Platform/Linux/KeychainModuleEntry.h"

namespace larkspire {

QString OnDemandSecretStore::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-keychain.so"));
}

OnDemandSecretStore::OnDemandSecretStore(QString modulePath) : module_(std::move(modulePath))
{
}

OnDemandSecretStore::~OnDemandSecretStore() = default;

SecretStore* OnDemandSecretStore::loaded()
{
    // Held through the load as well: callers that arrive meanwhile wait and then share the one
    // store.
    const std::lock_guard guard(lock_);
    if (isClosed_) {
        return nullptr;
    }
    if (!isResolved_) {
        // Set whatever the outcome, so a missing module is not looked for on every call.
        isResolved_ = true;
        auto* make
            = reinterpret_cast<decltype(&larkspire_make_secret_store)>(module_.entry("larkspire_make_secret_store"));
        store_.reset(make != nullptr ? make() : nullptr);
    }
    return store_.get();
}

SecretStore::Lookup OnDemandSecretStore::find(const QString& service, const QString& account, SecretPrompt prompt)
{
    SecretStore* opened = loaded();
    return opened != nullptr ? opened->find(service, account, prompt) : Lookup {KeychainStatus::notAvailable, {}};
}

qint32 OnDemandSecretStore::store(
    const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt)
{
    SecretStore* opened = loaded();
    return opened != nullptr ? opened->store(service, account, secret, prompt) : KeychainStatus::notAvailable;
}

qint32 OnDemandSecretStore::remove(const QString& service, const QString& account)
{
    SecretStore* opened = loaded();
    return opened != nullptr ? opened->remove(service, account) : KeychainStatus::notAvailable;
}

qint32 OnDemandSecretStore::removeAll(const QString& service)
{
    SecretStore* opened = loaded();
    return opened != nullptr ? opened->removeAll(service) : KeychainStatus::notAvailable;
}

void OnDemandSecretStore::close()
{
    // Waits for a load in progress, so a store being made at that moment is closed too.
    const std::lock_guard guard(lock_);
    isClosed_ = true;
    if (store_) {
        store_->close();
    }
}

} // namespace larkspire
