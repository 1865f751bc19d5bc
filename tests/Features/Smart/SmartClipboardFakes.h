/*
 * Each fake appends what it receives to public members in call order, and the test reads those
 * directly. A provider question stays open until the test calls answer() or its Call is cancelled;
 * both routes run the completion stored with the question.
 */
#pragma once

// Stand-ins for the Smart clipboard coordinator's neighbours: a Smart client
// whose answers the test gives by hand, a candidate sink that records what it
// gets, and a desktop that records what it was asked to open.

#include "Core/Events/CandidateSink.h"
#include "Features/Smart/SmartDecisionProvider.h"
#include "Platform/DesktopWorkspace.h"

#include <QList>

namespace larkspire::testing {

class ManualDecisionProvider final : public SmartDecisionProvider {
public:
    struct Question {
        SmartDecisionRequest request;
        Completion done;
        bool isCancelled = false;
    };

    class Call final : public SmartDecisionCall {
    public:
        // Keeps an index rather than a pointer, because a later append may move the list's
        // elements. The provider must outlive its calls, and earlier questions must stay in the
        // list.
        Call(ManualDecisionProvider& owner, qsizetype index) : owner_(owner), index_(index) { }
        void cancel() override
        {
            Question& question = owner_.questions[index_];
            if (!question.isCancelled) {
                // Set before the completion runs, so a second cancel(), even one made from inside
                // it, reports nothing more.
                question.isCancelled = true;
                question.done({.decision = {}, .error = {}, .isCancelled = true});
            }
        }

    private:
        ManualDecisionProvider& owner_;
        qsizetype index_;
    };

    std::shared_ptr<SmartDecisionCall> decide(const SmartDecisionRequest& request, Completion done) override
    {
        questions.append({request, std::move(done)});
        return std::make_shared<Call>(*this, questions.size() - 1);
    }
    SmartProviderState providerState() const override { return state; }

    // Runs the completion even for a cancelled question, so a test can deliver a result that comes
    // too late.
    void answer(qsizetype index, const SmartDecisionResult& result) { questions[index].done(result); }

    QList<Question> questions;
    SmartProviderState state = SmartProviderState::available;
};

class RecordingCandidateSink final : public CandidateSink {
public:
    struct Submission {
        CandidateEvent event;
        QList<CandidateAction> actions;
    };

    void submit(const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>& actions) override
    {
        // Absent actions are stored as an empty list, so a test cannot tell the two apart here.
        submissions.append({candidate, actions.value_or(QList<CandidateAction> {})});
        events.append(QStringLiteral("submit ") + candidate.module.rawValue());
    }
    void remove(ModuleID module) override { events.append(QStringLiteral("remove ") + module.rawValue()); }
    void presentWinner(const QDateTime&) override { }

    // Needs at least one earlier submit().
    const CandidateEvent& last() const { return submissions.constLast().event; }

    QList<Submission> submissions;
    // Submissions and removals share this list, which keeps their order relative to each other.
    QStringList events;
};

class RecordingWorkspace final : public DesktopWorkspace {
public:
    bool openURL(const QUrl& url) override
    {
        // Percent-encoded, so a space in the URL is recorded as %20.
        opened.append(url.toString(QUrl::FullyEncoded));
        return true;
    }
    bool revealFile(const QUrl& fileURL) override
    {
        revealed.append(fileURL.toLocalFile());
        return true;
    }
    bool openTerminal() override
    {
        ++terminals;
        return true;
    }

    QStringList opened;
    QStringList revealed;
    int terminals = 0;
};

} // namespace larkspire::testing
