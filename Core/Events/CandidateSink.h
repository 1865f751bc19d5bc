#pragma once

// Where Smart candidates go: the candidate bridge keeps one candidate per
// module, asks the priority engine for the winner and shows it. It refuses a
// candidate that PriorityEngine::isRankable() rejects.
//
//   candidates.submit(event);            // offers the event's own action
//   candidates.submit(event, {copy});    // offers these instead

#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/CandidateEvent.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace larkspire {

class CandidateSink {
public:
    virtual ~CandidateSink() = default;

    // `actions`, when given (also an empty list), replace the event's own action.
    virtual void submit(
        const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>& actions = std::nullopt)
        = 0;
    virtual void remove(ModuleID module) = 0;
    // Shows the winner as of `now` again, for example after the preference weights changed.
    virtual void presentWinner(const QDateTime& now) = 0;

protected:
    CandidateSink() = default;
    CandidateSink(const CandidateSink&) = default;
    CandidateSink& operator=(const CandidateSink&) = default;
};

} // namespace larkspire
