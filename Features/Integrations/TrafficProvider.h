#pragma once

// A web-analytics provider as the traffic view model uses it: today's
// capture and the daily history of the last days. Each call reads the key
// and the site afresh and reports every outcome to `done`, once.

#include "IntegrationRecords.h"
#include "ProviderError.h"

#include <QList>
#include <QString>

#include <functional>

namespace larkspire {

class TrafficProvider {
public:
    using SnapshotDone = std::function<void(ProviderResult<TrafficSnapshot>)>;
    using HistoryDone = std::function<void(ProviderResult<QList<DailyTraffic>>)>;

    static constexpr int minimumHistoryDays = 1;
    static constexpr int maximumHistoryDays = 90;

    virtual ~TrafficProvider() = default;
    virtual QString id() const = 0;
    virtual void fetchSnapshot(SnapshotDone done) = 0;
    // The completed days among the last `days` (1 to 90) that the provider reported, oldest first.
    virtual void fetchHistory(int days, HistoryDone done) = 0;

protected:
    TrafficProvider() = default;
    TrafficProvider(const TrafficProvider&) = default;
    TrafficProvider& operator=(const TrafficProvider&) = default;
};

} // namespace larkspire
