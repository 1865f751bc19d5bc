/*
 * Pairs a hash of values with a list of keys running from least to most recently used. Both hold
 * the same keys, so each change must touch both.
 */
#pragma once

// A map that keeps at most `capacity` entries, dropping the one used least recently.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

template <typename Value> class BoundedCache {
public:
    explicit BoundedCache(qsizetype capacity) : capacity_(capacity) { }

    // Despite its name, leaves the entry in place: it returns a copy and marks the key as the
    // latest used.
    std::optional<Value> take(const QString& key)
    {
        const auto found = values_.constFind(key);
        if (found == values_.constEnd()) {
            return std::nullopt;
        }
        order_.removeOne(key);
        order_.append(key);
        return *found;
    }
    void insert(const QString& key, Value value)
    {
        // Removing the key first keeps it from being listed twice when a value is replaced.
        order_.removeOne(key);
        order_.append(key);
        values_.insert(key, std::move(value));
        while (order_.size() > capacity_) {
            values_.remove(order_.takeFirst());
        }
    }
    qsizetype size() const { return values_.size(); }

private:
    qsizetype capacity_;
    QHash<QString, Value> values_;
    QList<QString> order_;
};

} // namespace larkspire
