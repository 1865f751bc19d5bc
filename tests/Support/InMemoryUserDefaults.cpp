/*
 * Keeps settings in a UserDefaultsDomains value, where the general lookup is left to the domains
 * and the stored and argument lookups read one map each. Writes touch the stored map, then note
 * the write and signal the key.
 */
#include "Support/InMemoryUserDefaults.h"

namespace larkspire::testing {

InMemoryUserDefaults::InMemoryUserDefaults(const QVariantMap& arguments, QObject* parent) : UserDefaults(parent)
{
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        domains_.arguments.insert(it.key(), UserDefaultsDomains::kept(it.value()));
    }
}

QVariant InMemoryUserDefaults::value(const QString& key) const
{
    return domains_.value(key);
}

QVariant InMemoryUserDefaults::storedValue(const QString& key) const
{
    return domains_.stored.value(key);
}

QVariant InMemoryUserDefaults::argumentValue(const QString& key) const
{
    return domains_.arguments.value(key);
}

void InMemoryUserDefaults::setValue(const QString& key, const QVariant& value)
{
    // An invalid value means removal, so it is never stored as an entry.
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const QVariant held = UserDefaultsDomains::kept(value);
    // A refused value leaves the old one in place, with no signal.
    if (!held.isValid()) {
        return;
    }
    domains_.stored.insert(key, held);
    noteWrite();
    Q_EMIT valueChanged(key);
}

void InMemoryUserDefaults::removeValue(const QString& key)
{
    // The signal follows even when the key was not stored.
    domains_.stored.remove(key);
    noteWrite();
    Q_EMIT valueChanged(key);
}

void InMemoryUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    // Registering defaults notes a write but emits no valueChanged.
    domains_.registerDefaults(defaults);
    noteWrite();
}

QStringList InMemoryUserDefaults::storedKeys() const
{
    QStringList keys = domains_.stored.keys();
    keys.sort();
    return keys;
}

} // namespace larkspire::testing
