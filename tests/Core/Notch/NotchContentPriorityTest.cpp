/*
 * Checks how a content key gets its priority: overrides stored in the user defaults are read,
 * cleaned against the known keys, their defaults and the allowed range, and what survives replaces
 * the default. The fixture tests write raw variants to an in-memory store and read them back
 * through overrideValues(), sanitizedOverrides() and resolvedValue(). The plain tests need no
 * store and look at ordering, key lookup and added feature rows. Those rows live in a table that
 * outlasts a test, so the test that fills it must empty it again.
 */
#include "Core/Notch/NotchContentPriority.h"
#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <limits>

using namespace larkspire;
using Key = NotchContentPriority::Key;

namespace {

class NotchContentPriorityTest : public ::testing::Test {
protected:
    // Takes any variant, so a test can store a wrong type for one key or something that is no
    // dictionary at all.
    void store(const QVariant& overrides) { defaults.setValue(NotchContentPriority::overridesKey(), overrides); }

    larkspire::testing::InMemoryUserDefaults defaults;
};

} // namespace

TEST_F(NotchContentPriorityTest, NothingStoredResolvesEveryKeyToItsDefault)
{
    // Two priorities occur twice: 7 for timer and codingAgent, 9 for fileConverterActive and
    // meeting. The ordering test further down relies on these ties.
    const std::pair<Key, int> expected[]
        = {{Key::focus, 1}, {Key::hotspot, 2}, {Key::download, 3}, {Key::trayActive, 4},
            {Key::airDropTransferActive, 5}, {Key::nowPlaying, 6}, {Key::timer, 7}, {Key::calendar, 8},
            {Key::fileConverterActive, 9}, {Key::screenRecording, 10}, {Key::codingAgent, 7}, {Key::meeting, 9}};
    // Compares the counts first, so a key added to keys() without a row here fails the test
    // instead of going unchecked.
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(NotchContentPriority::keys().size()));
    for (const auto& [key, priority] : expected) {
        EXPECT_EQ(NotchContentPriority::resolvedValue(key, defaults), priority) << rawValue(key).toStdString();
    }
    EXPECT_TRUE(NotchContentPriority::overrideValues(defaults).isEmpty());
}

TEST_F(NotchContentPriorityTest, CleaningDropsDefaultUnknownAndTextEntries)
{
    // One of the four entries survives. nowPlaying holds its own default of 6, notAKey names no
    // key and focus holds the text "5" rather than a number, while timer changes 7 to 12.
    store(QVariantMap {{QStringLiteral("nowPlaying"), 6}, {QStringLiteral("timer"), 12}, {QStringLiteral("notAKey"), 3},
        {QStringLiteral("focus"), QStringLiteral("5")}});
    const auto cleaned = NotchContentPriority::sanitizedOverrides(NotchContentPriority::overrideValues(defaults));
    EXPECT_EQ(cleaned, (NotchContentPriority::Overrides {{QStringLiteral("timer"), 12}}));
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::timer, defaults), 12);
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::focus, defaults), 1);
}

TEST_F(NotchContentPriorityTest, AKeyHeldInAnotherStringResolvesAsTheNamedKey)
{
    store(QVariantMap {{QStringLiteral("timer"), 12}, {QStringLiteral("focus"), 3}});
    // These keys own strings built at run time, apart from those of the named constants. Looking a
    // key up must therefore compare the text and not where it is stored.
    const Key timer {QString::fromLatin1("timer")};
    const Key focus {QString::fromLatin1("focus")};
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::timer, defaults), 12);
    EXPECT_EQ(NotchContentPriority::resolvedValue(timer, defaults), 12);
    EXPECT_EQ(NotchContentPriority::resolvedValue(focus, defaults), 3);
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::focus, defaults), 3);

    // Replaces the whole dictionary, so focus has no entry any more and goes from 3 back to 1. A
    // result remembered from the first store, under either form of the key, would show up here.
    store(QVariantMap {{QStringLiteral("timer"), 14}});
    EXPECT_EQ(NotchContentPriority::resolvedValue(timer, defaults), 14);
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::timer, defaults), 14);
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::focus, defaults), 1);
    EXPECT_EQ(NotchContentPriority::resolvedValue(focus, defaults), 1);
}

struct StoredOverrideCase {
    // Becomes the last part of the test name, so it must be unique in the list and made of letters
    // and digits only.
    const char* name;
    Key key;
    // Kept as a variant because its type matters as much as its value: the number 15 counts, the
    // text "15" does not.
    QVariant stored;
    int resolved;
};

class NotchContentPriorityStoredValues : public NotchContentPriorityTest,
                                         public ::testing::WithParamInterface<StoredOverrideCase> { };

TEST_P(NotchContentPriorityStoredValues, ResolveToTheCleanedValue)
{
    const StoredOverrideCase& c = GetParam();
    store(QVariantMap {{rawValue(c.key), c.stored}});
    EXPECT_EQ(NotchContentPriority::resolvedValue(c.key, defaults), c.resolved);
    // resolvedValue() agrees with cleaning the whole dictionary.
    const auto cleaned = NotchContentPriority::sanitizedOverrides(NotchContentPriority::overrideValues(defaults));
    // Cleaning leaves out an entry that equals the default, so the lookup falls back to that
    // default. For meeting, a stored 9 is dropped and the fallback gives 9 again, the same as
    // resolvedValue().
    EXPECT_EQ(cleaned.value(rawValue(c.key), NotchContentPriority::defaultPriority(c.key)), c.resolved);
}

// Numbers are cut to whole ones and held within 0 to 20: 99 gives 20, -3 gives 0 and 12.7 gives
// 12. Infinity and 1e300 also end at 20, so the limit has to apply before any conversion to int,
// which could not hold them. NaN, text, booleans and lists are not clamped but ignored, which
// leaves download at its default of 3.
INSTANTIATE_TEST_SUITE_P(Cases, NotchContentPriorityStoredValues,
    ::testing::Values(StoredOverrideCase {"Above", Key::nowPlaying, qint64(99), 20},
        StoredOverrideCase {"Below", Key::nowPlaying, qint64(-1), 0},
        StoredOverrideCase {"AboveClampedNotDropped", Key::screenRecording, qint64(25), 20},
        StoredOverrideCase {"BelowClamped", Key::focus, qint64(-3), 0},
        StoredOverrideCase {"EqualToDefault", Key::meeting, qint64(9), 9},
        StoredOverrideCase {"InRange", Key::download, qint64(15), 15},
        StoredOverrideCase {"NumberReadAsInteger", Key::download, 12.7, 12},
        StoredOverrideCase {"HugeNumber", Key::download, 1e300, 20},
        StoredOverrideCase {"HugeNegative", Key::download, -1e300, 0},
        StoredOverrideCase {"Infinity", Key::download, std::numeric_limits<double>::infinity(), 20},
        StoredOverrideCase {"NotANumber", Key::download, std::numeric_limits<double>::quiet_NaN(), 3},
        StoredOverrideCase {"Text", Key::download, QStringLiteral("15"), 3},
        StoredOverrideCase {"Boolean", Key::download, true, 3},
        StoredOverrideCase {"List", Key::download, QStringList {QStringLiteral("15")}, 3}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(NotchContentPriorityTest, AStoredValueThatIsNoDictionaryMeansNoOverrides)
{
    // Text is not parsed, even when it reads like an assignment, so timer keeps 7 instead of
    // taking 12.
    store(QStringLiteral("timer=12"));
    EXPECT_TRUE(NotchContentPriority::overrideValues(defaults).isEmpty());
    EXPECT_EQ(NotchContentPriority::resolvedValue(Key::timer, defaults), 7);
}

TEST(NotchContentPriority, OrderedByDefaultsBreaksTiesByDeclarationOrder)
{
    // Highest priority comes first. At 9, fileConverterActive stays ahead of meeting, and at 7
    // timer stays ahead of codingAgent, because keys() lists them in that order.
    const QList<Key> ordered = NotchContentPriority::orderedByPriority(
        NotchContentPriority::keys(), [](const Key& key) { return NotchContentPriority::defaultPriority(key); });
    QStringList names;
    for (const Key& key : ordered) {
        names << rawValue(key);
    }
    EXPECT_EQ(names.join(u' '),
        QStringLiteral("screenRecording fileConverterActive meeting calendar timer codingAgent nowPlaying "
                       "airDropTransferActive trayActive download hotspot focus"));
}

TEST(NotchContentPriority, KeysMatchTheirRawValuesExactly)
{
    for (const Key& key : NotchContentPriority::keys()) {
        EXPECT_EQ(NotchContentPriority::key(NotchContentPriority::id(key)), key);
    }
    // Lookup is exact: a capital letter is enough to miss, and so is "downloads", although the
    // title key of download ends in that word.
    EXPECT_FALSE(NotchContentPriority::key(u"Timer"));
    EXPECT_FALSE(NotchContentPriority::key(u"downloads"));
    EXPECT_EQ(NotchContentPriority::titleKey(Key::download), QStringLiteral("settings.notch.priorities.row.downloads"));
    EXPECT_EQ(NotchContentPriority::image(Key::airDropTransferActive), QStringLiteral("airdrop.white"));
}

TEST(NotchContentPriority, FeatureRowsFollowTheSharedTableAndNeverReplaceARow)
{
    const Key sample {QStringLiteral("sample")};
    // Rows are judged one by one: sample is new and joins the table, while timer already exists,
    // so it is handed back and keeps its default of 7 instead of 1.
    const QList<Key> refused = NotchContentPriority::setFeatureRows({
        {sample, 4, QStringLiteral("settings.notch.priorities.row.sample"), QStringLiteral("star"), Qt::blue},
        {Key::timer, 1, {}, {}, {}},
    });
    EXPECT_EQ(refused, QList<Key> {Key::timer});
    EXPECT_EQ(NotchContentPriority::keys().size(), 13);
    EXPECT_EQ(NotchContentPriority::keys().last(), sample);
    EXPECT_EQ(NotchContentPriority::defaultPriority(Key::timer), 7);
    EXPECT_EQ(NotchContentPriority::defaultPriority(sample), 4);
    // Once its row is in the table, sample counts as a known key, so cleaning keeps its 12, which
    // differs from its default of 4.
    EXPECT_EQ(NotchContentPriority::sanitizedOverrides({{QStringLiteral("sample"), 12}}),
        (NotchContentPriority::Overrides {{QStringLiteral("sample"), 12}}));

    // Setting no rows withdraws sample, and a key without a row has the default 0. Without this
    // step the thirteenth key would remain for tests run later in the same process, such as the
    // one that counts keys().
    EXPECT_TRUE(NotchContentPriority::setFeatureRows({}).isEmpty());
    EXPECT_EQ(NotchContentPriority::keys().size(), 12);
    EXPECT_EQ(NotchContentPriority::defaultPriority(sample), 0);
}
