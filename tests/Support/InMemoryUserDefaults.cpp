#include "Support/InMemoryUserDefaults.h"

#include "Platform/Linux/TypedJson.h"

namespace larkspire::testing {

namespace {

// The kinds the file-backed store keeps, in the form it reads them back.
QVariant kept(const QVariant& value)
{
    return TypedJson::decode(TypedJson::encode(value));
}

} // namespace

InMemoryUserDefaults::InMemoryUserDefaults(const QVariantMap& arguments, QObject* parent) : UserDefaults(parent)
{
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        arguments_.insert(it.key(), kept(it.value()));
    }
}

QVariant InMemoryUserDefaults::value(const QString& key) const
{
    if (auto it = arguments_.constFind(key); it != arguments_.constEnd()) {
        return *it;
    }
    if (auto it = stored_.constFind(key); it != stored_.constEnd()) {
        return *it;
    }
    return registered_.value(key);
}

QVariant InMemoryUserDefaults::storedValue(const QString& key) const
{
    return stored_.value(key);
}

QVariant InMemoryUserDefaults::argumentValue(const QString& key) const
{
    return arguments_.value(key);
}

void InMemoryUserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const QVariant held = kept(value);
    if (!held.isValid()) {
        return;
    }
    stored_.insert(key, held);
    Q_EMIT valueChanged(key);
}

void InMemoryUserDefaults::removeValue(const QString& key)
{
    stored_.remove(key);
    Q_EMIT valueChanged(key);
}

void InMemoryUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        registered_.insert(it.key(), kept(it.value()));
    }
}

QStringList InMemoryUserDefaults::storedKeys() const
{
    QStringList keys = stored_.keys();
    keys.sort();
    return keys;
}

} // namespace larkspire::testing
