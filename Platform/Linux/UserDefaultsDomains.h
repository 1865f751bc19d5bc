#pragma once

// The three domains behind a user-defaults store, searched in this order: the
// command line, what was stored, the registered defaults. Every value is held
// in the form the settings file reads it back, so a store in memory and one on
// disk answer alike.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace larkspire {

struct UserDefaultsDomains {
    // The value as the settings file keeps it; invalid for a kind it cannot keep.
    static QVariant kept(const QVariant& value);

    QVariant value(const QString& key) const;
    // The same table registered again (every settings store registers the
    // whole one) changes nothing and costs nothing.
    void registerDefaults(const QVariantMap& defaults);

    QHash<QString, QVariant> arguments;
    QHash<QString, QVariant> stored;
    QHash<QString, QVariant> registered;

private:
    // The table registered last, held so that its data cannot be another's.
    QVariantMap lastRegistered_;
};

} // namespace larkspire
