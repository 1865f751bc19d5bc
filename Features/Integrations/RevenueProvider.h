#pragma once

// A source of revenue: today's totals so far and those of the last completed
// days, per currency. Each fetch is all or nothing. Main thread.

#include "IntegrationRecords.h"
#include "ProviderError.h"

#include <QList>
#include <QString>

#include <functional>

namespace larkspire {

class RevenueProvider {
public:
    using SnapshotCompletion = std::function<void(ProviderResult<RevenueSnapshot>)>;
    using HistoryCompletion = std::function<void(ProviderResult<QList<DailyRevenue>>)>;

    virtual ~RevenueProvider() = default;
    // Stable: the keychain account of its key and the key of its stored records.
    virtual QString id() const = 0;
    virtual void fetchSnapshot(SnapshotCompletion done) = 0;
    virtual void fetchHistory(int days, HistoryCompletion done) = 0;
};

} // namespace larkspire
