/*
 * The tests check a cache with a memory level over an optional database store. Times are passed in
 * by hand, so expiry needs no waiting, and a second cache built on the same store plays the part
 * of a restart. The last test covers how a decision's optional scores combine into one priority.
 */
#include "Features/Smart/SmartDecisionCache.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Fixed in UTC, so the expiry seconds checked in the payload do not depend on the machine's time
// zone.
const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), utcZone());

SmartDecision sample()
{
    SmartDecision decision;
    decision.semanticType = QStringLiteral("invoice");
    decision.bestAction = CandidateAction {QStringLiteral("open_url"), QStringLiteral("Open Link"), false};
    decision.confidence = 0.5;
    decision.providerState = SmartProviderState::degraded;
    return decision;
}

class SmartDecisionCacheTest : public ::testing::Test {
protected:
    // Declared before the store, whose path comes from it, so the folder is removed only after the
    // store is destroyed.
    QTemporaryDir folder;
    LocalDataStore store {folder.filePath(QStringLiteral("db.sqlite")), 50};
    const QString key = SmartDecisionCache::key(QStringLiteral("1"), QStringLiteral("text"));
};

TEST_F(SmartDecisionCacheTest, KeysAreSixtyFourLowerCaseHexDigits)
{
    EXPECT_EQ(key.size(), 64);
    EXPECT_EQ(key, key.toLower());
    // Both pairs join to "1text", so equal keys show that the two parts are run together with no
    // separator.
    EXPECT_EQ(key, SmartDecisionCache::key(QStringLiteral("1te"), QStringLiteral("xt")));
}

TEST_F(SmartDecisionCacheTest, AnEntryLastsADayAndAnExpiredOneIsRemoved)
{
    SmartDecisionCache cache(SmartDecisionCache::standardTTL, &store);
    cache.insert(sample(), key, start);
    EXPECT_EQ(cache.decision(key, start.addSecs(86399)), sample());
    EXPECT_EQ(cache.decision(key, start.addSecs(86400)), std::nullopt) << "exactly at expiry is a miss";
    // The lookup at 86400 seconds dropped the entry itself; no separate clean-up call is needed.
    EXPECT_EQ(cache.memoryCount(), 0);
}

TEST_F(SmartDecisionCacheTest, ARestartReadsTheDatabaseAndThenMemory)
{
    // This cache is a temporary, gone at the end of the statement, so only the store can pass the
    // entry on.
    SmartDecisionCache(SmartDecisionCache::standardTTL, &store).insert(sample(), key, start);
    SmartDecisionCache restarted(SmartDecisionCache::standardTTL, &store);
    EXPECT_EQ(restarted.decision(key, start.addSecs(10)), sample());
    EXPECT_EQ(restarted.memoryCount(), 1);
    // With the store emptied, the next hit can only come from memory, where the first lookup put
    // the entry.
    store.clearSmartCache();
    EXPECT_EQ(restarted.decision(key, start.addSecs(20)), sample());
}

TEST_F(SmartDecisionCacheTest, AKeyTheStoreRefusesLivesInMemoryOnly)
{
    SmartDecisionCache cache(SmartDecisionCache::standardTTL, &store);
    cache.insert(sample(), QStringLiteral("short"), start);
    EXPECT_EQ(cache.decision(QStringLiteral("short"), start), sample());
    // A new cache has empty memory, so its miss shows that the short key never reached the store.
    EXPECT_EQ(SmartDecisionCache(SmartDecisionCache::standardTTL, &store).decision(QStringLiteral("short"), start),
        std::nullopt);
}

TEST_F(SmartDecisionCacheTest, PayloadsRoundTripAndBadOnesAreMisses)
{
    const SmartDecisionCache::Entry entry {sample(), start};
    EXPECT_EQ(SmartDecisionCache::Entry::fromPayload(entry.payload()), entry);
    // 2026-03-01 09:00 UTC in seconds since 2001.
    EXPECT_TRUE(entry.payload().contains("\"expiresAt\":794048400"));
    // The expiry is valid, one day after start (794048400 + 86400), which leaves the unknown
    // provider state as the reason for refusal.
    EXPECT_FALSE(
        SmartDecisionCache::Entry::fromPayload(R"({"decision":{"providerState":"sleepy"},"expiresAt":794134800})"));
    // 1e300 seconds lies far beyond any date a QDateTime can hold.
    EXPECT_FALSE(SmartDecisionCache::Entry::fromPayload(R"({"decision":{},"expiresAt":1e300})"));

    // The payload's expiry is later than start, so the miss below comes from its unreadable state
    // and not from its age.
    store.setSmartCacheData(
        R"({"decision":{"providerState":"sleepy"},"expiresAt":999999999})", key, start.addSecs(100), start);
    EXPECT_EQ(SmartDecisionCache(SmartDecisionCache::standardTTL, &store).decision(key, start), std::nullopt);
}

TEST_F(SmartDecisionCacheTest, TheMemoryLevelIsBounded)
{
    // Without a store, an evicted entry cannot come back from the database. Five inserts into
    // three places push out "0" and keep "4", the newest; the test leaves open which others
    // remain.
    SmartDecisionCache cache(SmartDecisionCache::standardTTL, nullptr, 3);
    for (int index = 0; index < 5; ++index) {
        cache.insert(sample(), QString::number(index), start);
    }
    EXPECT_EQ(cache.memoryCount(), 3);
    EXPECT_EQ(cache.decision(QStringLiteral("0"), start), std::nullopt);
    EXPECT_EQ(cache.decision(QStringLiteral("4"), start), sample());
    cache.removeAll();
    EXPECT_EQ(cache.memoryCount(), 0);
}

TEST(SmartDecisionTest, NormalizedSemanticPriority)
{
    const auto priority = [](std::optional<double> semantic, std::optional<double> attention,
                              std::optional<double> confidence, std::optional<double> actionability) {
        SmartDecision decision;
        decision.semanticPriority = semantic;
        decision.attention = attention;
        decision.confidence = confidence;
        decision.actionability = actionability;
        return decision.normalizedSemanticPriority();
    };
    // The semantic score is scaled by confidence, 0.5 × 0.8 = 0.4, and the absent scores do not
    // lower it.
    EXPECT_DOUBLE_EQ(*priority(0.5, std::nullopt, 0.8, std::nullopt), 0.4);
    EXPECT_DOUBLE_EQ(*priority(std::nullopt, std::nullopt, 0.5, std::nullopt), 0.25);
    // Attention stands in for the missing semantic score and is scaled by actionability: 0.9 × 0.5
    // = 0.45.
    EXPECT_DOUBLE_EQ(*priority(std::nullopt, 0.9, std::nullopt, 0.5), 0.45);
    // Actionability alone gives nothing to scale, so there is no priority at all rather than zero.
    EXPECT_EQ(priority(std::nullopt, std::nullopt, std::nullopt, 0.5), std::nullopt);
    // Scores outside the range are clamped to its ends: 1.5 becomes 1.0, and -0.2 becomes 0.0.
    EXPECT_EQ(priority(1.5, std::nullopt, std::nullopt, std::nullopt), 1.0);
    EXPECT_EQ(priority(-0.2, std::nullopt, std::nullopt, std::nullopt), 0.0);
}

} // namespace
} // namespace larkspire
