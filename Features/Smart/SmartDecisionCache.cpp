/*
 * Answers a lookup from memory first and from the database second, copying a database hit back
 * into memory. The list order_ holds the entries by recency and entries_ maps each key to its list
 * node, so the two must change together under lock_. No timer removes old entries: expiry is
 * compared with the caller's time on reading. New answers go to memory before the database, so a
 * refused write still leaves them usable.
 */
#include "SmartDecisionCache.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Data/LocalDataStoreError.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <cmath>

namespace larkspire {
namespace {

// Seconds between 1970-01-01 and 2001-01-01 UTC, the epoch of "expiresAt".
constexpr qint64 referenceEpochOffset = 978307200;

} // namespace

QByteArray SmartDecisionCache::Entry::payload() const
{
    // Shifts the epoch and keeps milliseconds as a fraction: 978307201500 ms since 1970 becomes
    // 978307201.5 − 978307200 = 1.5.
    const double seconds = static_cast<double>(expiresAt.toMSecsSinceEpoch()) / 1000.0 - referenceEpochOffset;
    const QJsonObject object {
        {QStringLiteral("decision"), decision.toJson()},
        {QStringLiteral("expiresAt"), seconds},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SmartDecisionCache::Entry> SmartDecisionCache::Entry::fromPayload(const QByteArray& payload)
{
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue decision = object.value(QStringLiteral("decision"));
    const QJsonValue expires = object.value(QStringLiteral("expiresAt"));
    if (!decision.isObject() || !expires.isDouble()) {
        return std::nullopt;
    }
    // Undoes payload(): 1.5 becomes 978307201500 ms. The range check that follows also keeps the
    // cast to qint64 within bounds.
    const double milliseconds = (expires.toDouble() + referenceEpochOffset) * 1000.0;
    // Outside what a date can hold: the row is unreadable.
    if (!(std::abs(milliseconds) < 8.64e15)) {
        return std::nullopt;
    }
    std::optional<SmartDecision> parsed = SmartDecision::fromJson(decision.toObject());
    if (!parsed) {
        return std::nullopt;
    }
    return Entry {*parsed, QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds), utcZone())};
}

// A capacity below 1 is raised to 1, or remember() would evict the entry it had just added. The
// store may be null, which leaves memory alone; it is not owned and must outlive the cache.
SmartDecisionCache::SmartDecisionCache(double ttl, LocalDataStore* store, int memoryCapacity)
    : ttl_(ttl), store_(store), memoryCapacity_(std::max(memoryCapacity, 1))
{
}

QString SmartDecisionCache::key(const QString& schemaVersion, const QString& sanitizedInput)
{
    // The schema version is hashed with the input, so the same text asked under a new version gets
    // a different key.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(schemaVersion.toUtf8());
    hash.addData(sanitizedInput.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

// The caller must hold lock_; the mutex is not recursive, so locking here would deadlock.
void SmartDecisionCache::remember(const QString& key, Entry entry)
{
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        // The list node goes first, while the hash iterator that leads to it is still valid.
        order_.erase(*found);
        entries_.erase(found);
    }
    order_.emplace_front(key, std::move(entry));
    entries_.insert(key, order_.begin());
    while (static_cast<int>(order_.size()) > memoryCapacity_) {
        // The key is read from the last node, so the hash entry has to go before the node is
        // freed.
        entries_.remove(order_.back().first);
        order_.pop_back();
    }
}

std::optional<SmartDecision> SmartDecisionCache::decision(const QString& key, const QDateTime& now)
{
    {
        const std::lock_guard guard(lock_);
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            if ((*found)->second.expiresAt > now) {
                // splice() relinks the node without copying it, so the iterator stored in entries_
                // stays valid.
                order_.splice(order_.begin(), order_, *found);
                return order_.front().second.decision;
            }
            order_.erase(*found);
            entries_.erase(found);
            return std::nullopt;
        }
    }
    if (!store_) {
        return std::nullopt;
    }
    std::optional<QByteArray> payload;
    try {
        payload = store_->smartCacheData(key, now);
    } catch (const LocalDataStoreError&) {
        return std::nullopt;
    }
    if (!payload) {
        return std::nullopt;
    }
    std::optional<Entry> entry = Entry::fromPayload(*payload);
    if (!entry || entry->expiresAt <= now) {
        return std::nullopt;
    }
    // Copied out before the entry is moved into memory. The lock is taken again only now, after
    // the database call; if another thread added the key meanwhile, remember() replaces that
    // entry.
    const SmartDecision found = entry->decision;
    const std::lock_guard guard(lock_);
    remember(key, std::move(*entry));
    return found;
}

void SmartDecisionCache::insert(const SmartDecision& decision, const QString& key, const QDateTime& now)
{
    const Entry entry {decision, now.addMSecs(static_cast<qint64>(ttl_ * 1000))};
    {
        const std::lock_guard guard(lock_);
        remember(key, entry);
    }
    if (!store_) {
        return;
    }
    try {
        store_->setSmartCacheData(entry.payload(), key, entry.expiresAt, now);
    } catch (const LocalDataStoreError&) {
        // The memory level keeps it.
    }
}

void SmartDecisionCache::removeAll()
{
    // Memory is emptied first, so the entries there are gone even if the database refuses the
    // delete.
    clearMemory();
    if (!store_) {
        return;
    }
    try {
        store_->clearSmartCache();
    } catch (const LocalDataStoreError&) {
        // Left for the next successful delete or reset.
    }
}

void SmartDecisionCache::clearMemory()
{
    const std::lock_guard guard(lock_);
    // Both containers go under one lock; clearing only the list would leave entries_ with dangling
    // iterators.
    entries_.clear();
    order_.clear();
}

int SmartDecisionCache::memoryCount() const
{
    const std::lock_guard guard(lock_);
    return static_cast<int>(order_.size());
}

} // namespace larkspire
