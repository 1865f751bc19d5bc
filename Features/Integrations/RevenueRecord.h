#pragma once

// One revenue account's last good capture with the history of the same
// refresh, as shown and stored. Stored as JSON with the amounts' exact digits.

#include "IntegrationRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>

#include <optional>

namespace larkspire {

struct RevenueRecord {
    static constexpr int maximumSnapshotEntries = 200;
    static constexpr int maximumHistoryEntries = 6200;
    static constexpr qint64 allowedLeadSeconds = 300;

    RevenueSnapshot snapshot;
    QList<DailyRevenue> history;

    bool operator==(const RevenueRecord&) const = default;

    QCborValue toJson() const;
    static std::optional<RevenueRecord> fromJson(const QCborValue& value);

    // Fit to be shown and stored for the account `id` at `now`: its own id,
    // a capture time not more than 300 s ahead, bounded lists, and entries of
    // known currencies with finite dates and amounts not below zero.
    bool isValid(const QString& id, const QDateTime& now) const;
};

using RevenueRecords = QMap<QString, RevenueRecord>;

} // namespace larkspire
