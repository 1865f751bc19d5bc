#pragma once

// Where Smart candidates go: the candidate bridge keeps one candidate per
// module, asks the priority engine for the winner and shows it. It refuses a
// candidate that PriorityEngine::isRankable() rejects.

#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/CandidateEvent.h"

#include <QDateTime>
#include <QList>

namespace larkspire {

class CandidateSink {
public:
    virtual ~CandidateSink() = default;

    virtual void submit(const CandidateEvent& candidate, const QList<CandidateAction>& actions = {}) = 0;
    virtual void remove(ModuleID module) = 0;
    // Shows the winner as of `now` again, for example after the preference weights changed.
    virtual void presentWinner(const QDateTime& now) = 0;

protected:
    CandidateSink() = default;
    CandidateSink(const CandidateSink&) = default;
    CandidateSink& operator=(const CandidateSink&) = default;
};

} // namespace larkspire
