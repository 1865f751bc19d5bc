#pragma once

// Answers of the Smart endpoint kept for a day, so that the same question is
// not asked again: a map in memory over the table "smart_decision_cache" of
// the local database, which keeps answers across restarts. The memory level
// holds at most `memoryCapacity` entries and drops the least recently used
// one beyond that (the database keeps its own 1,000 rows). The cache never
// fails: a closed database or an unreadable row is a miss, a refused write
// leaves the entry in memory only.
//
// decision() and insert() may run on any thread: the map has its own lock,
// never held while the database's lock is taken.

#include "SmartDecision.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <list>
#include <mutex>
#include <optional>

namespace larkspire {

class LocalDataStore;

class SmartDecisionCache {
public:
    struct Entry {
        SmartDecision decision;
        QDateTime expiresAt;

        bool operator==(const Entry&) const = default;

        // Compact JSON; "expiresAt" in seconds since 1 January 2001 UTC.
        QByteArray payload() const;
        static std::optional<Entry> fromPayload(const QByteArray& payload);
    };

    static constexpr double standardTTL = 86400;
    static constexpr int standardMemoryCapacity = 1000;

    SmartDecisionCache(double ttl, LocalDataStore* store, int memoryCapacity = standardMemoryCapacity);

    // SHA-256 of schema version and input, as 64 lower-case hexadecimal digits.
    static QString key(const QString& schemaVersion, const QString& sanitizedInput);

    std::optional<SmartDecision> decision(const QString& key, const QDateTime& now);
    void insert(const SmartDecision& decision, const QString& key, const QDateTime& now);
    void removeAll();
    // Forgets the entries in memory only, once the database's rows are deleted.
    void clearMemory();

    int memoryCount() const;

private:
    void remember(const QString& key, Entry entry);

    double ttl_;
    LocalDataStore* store_;
    int memoryCapacity_;
    mutable std::mutex lock_;
    // Most recently used first.
    std::list<std::pair<QString, Entry>> order_;
    QHash<QString, std::list<std::pair<QString, Entry>>::iterator> entries_;
};

} // namespace larkspire
