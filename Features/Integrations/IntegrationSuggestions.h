#pragma once

// The Smart suggestions of a revenue or traffic capture: yesterday above or
// below usual when the anomaly test says so, otherwise today's figures while
// there are any, otherwise none. A stale capture, or one from the future,
// never suggests anything. Pure, apart from the new id and creation time.

#include "CalendarDays.h"
#include "IntegrationRecords.h"

#include "Core/Smart/CandidateEvent.h"

#include <QList>

#include <optional>

namespace larkspire::IntegrationSuggestions {

std::optional<CandidateEvent> revenueCandidate(const RevenueSnapshot& snapshot, const QList<DailyRevenue>& history,
    const QDateTime& now, const CalendarDays& calendar);

std::optional<CandidateEvent> trafficCandidate(const TrafficSnapshot& snapshot, const QString& providerID,
    const QList<DailyTraffic>& history, const QDateTime& now, const CalendarDays& calendar);

} // namespace larkspire::IntegrationSuggestions
