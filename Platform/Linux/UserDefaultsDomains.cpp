/*
 * Answers a key from the first domain that holds it, and passes registered defaults through the
 * settings file's encoding before keeping them.
 */
#include "Platform/Linux/UserDefaultsDomains.h"

#include "Platform/Linux/TypedJson.h"

namespace larkspire {

QVariant UserDefaultsDomains::kept(const QVariant& value)
{
    return TypedJson::decode(TypedJson::encode(value));
}

QVariant UserDefaultsDomains::value(const QString& key) const
{
    if (auto it = arguments.constFind(key); it != arguments.constEnd()) {
        return *it;
    }
    if (auto it = stored.constFind(key); it != stored.constEnd()) {
        return *it;
    }
    return registered.value(key);
}

void UserDefaultsDomains::registerDefaults(const QVariantMap& defaults)
{
    // Compares the shared data, not the contents: an equal table built separately is registered
    // again, overwriting equal keys and leaving the others.
    if (defaults.isSharedWith(lastRegistered_)) {
        return;
    }
    lastRegistered_ = defaults;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        registered.insert(it.key(), kept(it.value()));
    }
}

} // namespace larkspire
