#pragma once

// A candidate sink that keeps what it is given: every candidate submitted and
// every module withdrawn, in turn.

#include "Core/Events/CandidateSink.h"

#include <QList>

namespace larkspire::testing {

class RecordingCandidates final : public CandidateSink {
public:
    void submit(const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>&) override
    {
        submitted.append(candidate);
    }
    void remove(ModuleID module) override { removed.append(module); }
    void presentWinner(const QDateTime&) override { }

    QList<CandidateEvent> submitted;
    QList<ModuleID> removed;
};

} // namespace larkspire::testing
