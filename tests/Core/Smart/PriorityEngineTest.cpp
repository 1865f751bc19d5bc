/*
 * Checks how PriorityEngine scores candidates and picks one. Expired, recently shown and
 * unrankable candidates drop out, a critical one goes before the others, and then score, creation
 * time and ID decide. Weights and records of showings live in the engine, so each test makes its
 * own. The current time is passed in as rankingStart, which keeps the results independent of the
 * clock.
 */
#include "Core/Smart/PriorityEngine.h"
#include "Foundation/UtcZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace larkspire {
namespace {

const QDateTime rankingStart(QDate(2026, 3, 1), QTime(9, 0), utcZone());

// A positive age puts the creation time before rankingStart, a negative one after it. With the
// defaults, an engine without weights scores the candidate at its priority plus 12, the full
// recency term. No content hash is set, so repetition and cooldown do not apply until a test adds
// one.
CandidateEvent candidate(double priority, double ageSeconds = 0, OverrideClass overrideClass = OverrideClass::medium)
{
    CandidateEvent event;
    event.id = QUuid::createUuid();
    event.module = ModuleID::timer;
    event.kind = EventKind::suggestion;
    event.createdAt = rankingStart.addMSecs(static_cast<qint64>(-ageSeconds * 1000));
    event.deterministicPriority = priority;
    event.overrideClass = overrideClass;
    event.title = QStringLiteral("t");
    return event;
}

TEST(PriorityEngineTest, NoCandidatesOrOnlyExpiredOnesGiveNoWinner)
{
    PriorityEngine engine;
    EXPECT_FALSE(engine.activeCandidate({}, rankingStart));
    auto expired = candidate(50);
    expired.expiresAt = rankingStart; // expiring exactly now counts as expired
    auto earlier = candidate(60);
    earlier.expiresAt = rankingStart.addSecs(-1);
    EXPECT_FALSE(engine.activeCandidate({expired, earlier}, rankingStart));
    // One millisecond of life left is enough to take part again.
    expired.expiresAt = rankingStart.addMSecs(1);
    EXPECT_EQ(engine.activeCandidate({expired, earlier}, rankingStart)->id, expired.id);
}

TEST(PriorityEngineTest, ScoresAddTheTermsInOrder)
{
    PriorityEngine engine;
    auto fresh = candidate(55);
    EXPECT_DOUBLE_EQ(engine.score(fresh, rankingStart), 67);
    auto judged = candidate(40, 90);
    judged.semanticPriority = 0.9;
    judged.confidence = 0.5;
    // The middle term is 24 * 0.9 * 0.5 = 10.8. Recency falls off as exp(-age / 90), so at 90
    // seconds 12 * exp(-1) is about 4.41 and the sum about 55.21, which loses to the 67 of the
    // fresh candidate.
    EXPECT_NEAR(engine.score(judged, rankingStart), 40 + 10.8 + 12 * std::exp(-1.0), 1e-9);
    // After 300 seconds 12 * exp(-300 / 90) is about 0.43: recency fades out but does not drop to
    // zero at a fixed age.
    EXPECT_NEAR(engine.score(candidate(0, 300), rankingStart), 0.43, 0.01);
    EXPECT_EQ(engine.activeCandidate({judged, fresh}, rankingStart)->id, fresh.id);

    auto future = candidate(0, -50); // from the future: age 0
    // Without the lower limit on age, 50 seconds in the future would give 12 * exp(50 / 90), about
    // 20.9, and a wrong clock would win rankings.
    EXPECT_DOUBLE_EQ(engine.score(future, rankingStart), 12);
}

// expectedTerm is what is left of the score once the 12 points of recency are taken off; the
// priority is 0.
struct ClampCase {
    double semantic;
    std::optional<double> confidence;
    double expectedTerm;
};

class SemanticClampTest : public ::testing::TestWithParam<ClampCase> { };

TEST_P(SemanticClampTest, ClampsToTheUnitRange)
{
    PriorityEngine engine;
    auto event = candidate(0);
    event.semanticPriority = GetParam().semantic;
    event.confidence = GetParam().confidence;
    EXPECT_DOUBLE_EQ(engine.score(event, rankingStart) - 12, GetParam().expectedTerm);
}

INSTANTIATE_TEST_SUITE_P(Cases, SemanticClampTest,
    ::testing::Values(ClampCase {0.5, std::nullopt, 12}, ClampCase {2, 1, 24}, ClampCase {-1, 1, 0},
        ClampCase {std::nan(""), 1, 0}, ClampCase {1, std::nan(""), 0}, ClampCase {1, 7, 24},
        ClampCase {std::numeric_limits<double>::infinity(), 0.25, 6}));

TEST(PriorityEngineTest, PreferenceWeightsAreClampedAndReplacedAsAWhole)
{
    PriorityEngine engine;
    auto event = candidate(0);
    // A weight is worth 20 points: 0.5 adds 10 to the 12 of recency.
    engine.setUserPreferenceWeights({{ModuleID::timer, 0.5}});
    EXPECT_DOUBLE_EQ(engine.score(event, rankingStart), 22);
    // 5 is cut to 1, giving 12 + 20 = 32. NaN below counts as the lower bound -1, giving 12 - 20 =
    // -8.
    engine.setUserPreferenceWeights({{ModuleID::timer, 5}});
    EXPECT_DOUBLE_EQ(engine.score(event, rankingStart), 32);
    engine.setUserPreferenceWeights({{ModuleID::timer, std::nan("")}});
    EXPECT_DOUBLE_EQ(engine.score(event, rankingStart), -8);
    // The new map has no entry for the timer module, so its former weight is gone and the score is
    // back to 12.
    engine.setUserPreferenceWeights({{ModuleID::calendar, 1}});
    EXPECT_DOUBLE_EQ(engine.score(event, rankingStart), 12);
}

TEST(PriorityEngineTest, RepetitionPenaltyGrowsPerShowingUpToItsCap)
{
    PriorityEngine engine;
    auto event = candidate(100);
    event.contentHash = QStringLiteral("battery.low.8");
    // Penalties after 0 to 5 showings: 18 points for each, capped at 60, where four showings would
    // otherwise cost 72. The loop scores first and records afterwards, so six showings are on
    // record when it ends.
    const double expected[] = {0, 18, 36, 54, 60, 60};
    for (double penalty : expected) {
        EXPECT_DOUBLE_EQ(engine.score(event, rankingStart), 112 - penalty);
        engine.recordShown(event, rankingStart.addSecs(-1000));
    }
    // Records are keyed by content: a new candidate with the same key inherits them.
    auto successor = candidate(100);
    successor.contentHash = event.contentHash;
    EXPECT_DOUBLE_EQ(engine.score(successor, rankingStart), 52);
    EXPECT_EQ(engine.repetitionRecord(*event.contentHash)->showCount, 6);

    // Without a content hash there is no key to record under, so the showing leaves no penalty.
    auto unkeyed = candidate(100);
    engine.recordShown(unkeyed, rankingStart);
    EXPECT_DOUBLE_EQ(engine.score(unkeyed, rankingStart), 112);
}

// One showing and what follows from it: elapsed is in seconds, and keep passes the candidate's own
// ID as the one to be kept.
struct CooldownCase {
    OverrideClass overrideClass;
    double elapsed;
    bool keep;
    bool eligible;
};

class CooldownTest : public ::testing::TestWithParam<CooldownCase> { };

TEST_P(CooldownTest, ContentShownTooRecentlyIsDropped)
{
    const auto& param = GetParam();
    PriorityEngine engine;
    auto event = candidate(10, 0, param.overrideClass);
    event.contentHash = QStringLiteral("k");
    engine.recordShown(event, rankingStart.addMSecs(static_cast<qint64>(-param.elapsed * 1000)));
    // The event is the sole candidate, so having a winner means that it passed the cooldown.
    const auto winner
        = engine.activeCandidate({event}, rankingStart, param.keep ? std::optional(event.id) : std::nullopt);
    EXPECT_EQ(winner.has_value(), param.eligible);
}

// The cooldown lasts 300 seconds for medium and 60 for critical, and the candidate is eligible
// again exactly at the limit. Being kept lifts the cooldown even right after the showing;
// otherwise the candidate on display would drop out as soon as it was recorded.
INSTANTIATE_TEST_SUITE_P(Cases, CooldownTest,
    ::testing::Values(CooldownCase {OverrideClass::medium, 299, false, false},
        CooldownCase {OverrideClass::medium, 300, false, true},
        CooldownCase {OverrideClass::critical, 59, false, false},
        CooldownCase {OverrideClass::critical, 60, false, true}, CooldownCase {OverrideClass::low, 1, true, true},
        CooldownCase {OverrideClass::critical, 0, true, true}));

TEST(PriorityEngineTest, KeptCandidateIsStillDroppedWhenExpired)
{
    PriorityEngine engine;
    auto event = candidate(10);
    event.contentHash = QStringLiteral("k");
    event.expiresAt = rankingStart;
    engine.recordShown(event, rankingStart);
    // The kept ID gets past the cooldown of the showing just recorded, but not past the expiry.
    EXPECT_FALSE(engine.activeCandidate({event}, rankingStart, event.id));
}

TEST(PriorityEngineTest, CriticalCandidatePreemptsHigherScores)
{
    PriorityEngine engine;
    QList<CandidateEvent> list;
    for (int index = 0; index < 10; ++index) {
        list.append(candidate(500 + index));
    }
    // Its score is close to 0 while the others have more than 500, so the class alone makes it
    // win. It goes into the middle of the list so that position cannot be the reason.
    const auto critical = candidate(0, 1000, OverrideClass::critical);
    list.insert(5, critical);
    EXPECT_EQ(engine.activeCandidate(list, rankingStart)->id, critical.id);
}

TEST(PriorityEngineTest, TiesGoToTheLaterCandidateThenTheSmallerID)
{
    PriorityEngine engine;
    auto older = candidate(20, 10);
    auto newer = candidate(20, 5);
    // Equal scores need equal recency: compare with no recency weight.
    PriorityEngine flat(PriorityEngine::Weights {.recency = 0});
    // Both orders of input are tried, because a tie must not be settled by position in the list.
    EXPECT_EQ(flat.activeCandidate({newer, older}, rankingStart)->id, newer.id);
    EXPECT_EQ(flat.activeCandidate({older, newer}, rankingStart)->id, newer.id);

    // These two also share their creation time, which leaves the ID to decide. That keeps the
    // choice stable from one ranking to the next.
    auto a = candidate(20);
    auto b = candidate(20);
    a.id = QUuid(QStringLiteral("{0a000000-0000-4000-8000-000000000000}"));
    b.id = QUuid(QStringLiteral("{B0000000-0000-4000-8000-000000000000}"));
    EXPECT_EQ(engine.activeCandidate({a, b}, rankingStart)->id, a.id);
    EXPECT_EQ(engine.activeCandidate({b, a}, rankingStart)->id, a.id);
}

TEST(PriorityEngineTest, NonFiniteScoresNeverWin)
{
    PriorityEngine engine;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with any number, so it would upset a search for the highest score, and
    // infinity would beat any finite one. Such candidates are left out before the comparison.
    auto broken = candidate(nan);
    auto infinite = candidate(inf);
    auto plain = candidate(1);
    EXPECT_EQ(engine.activeCandidate({broken, infinite, plain}, rankingStart)->id, plain.id);
    EXPECT_FALSE(engine.activeCandidate({broken, infinite}, rankingStart));
    // A broken critical candidate does not hide the others either.
    auto brokenCritical = candidate(nan, 0, OverrideClass::critical);
    // Rankability has to be tested before critical candidates are preferred; otherwise this one
    // would shut out the plain candidate and leave no winner.
    EXPECT_EQ(engine.activeCandidate({brokenCritical, plain}, rankingStart)->id, plain.id);

    EXPECT_FALSE(PriorityEngine::isRankable(broken));
    EXPECT_FALSE(PriorityEngine::isRankable(candidate(-inf)));
    EXPECT_TRUE(PriorityEngine::isRankable(plain));
}

} // namespace
} // namespace larkspire
