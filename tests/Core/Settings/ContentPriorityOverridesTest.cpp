/*
 * Checks how user-chosen notch priorities are kept as a map of overrides holding just the entries
 * that differ from the defaults. Values enter by three paths: the per-key setter, assignment of a
 * whole map, and loading of what was stored earlier. All three clean the map, but the first two
 * also write it and post one notification, while loading does neither. The fixture counts
 * notifications through the fake services handed to the store.
 */
#include "Core/Settings/ApplicationSettingsStore.h"
#include "SettingsFakes.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace larkspire;
using larkspire::testing::FakeServices;
using larkspire::testing::TestDefaults;
using Key = NotchContentPriority::Key;
using Overrides = NotchContentPriority::Overrides;

namespace {

class ContentPriorityOverridesTest : public ::testing::Test {
protected:
    // Observing starts after construction, so the counter covers only what the test does later.
    // The sender is compared with the store held by the fixture, which is why the store has to be
    // assigned first.
    ApplicationSettingsStore& makeStore()
    {
        settings = std::make_unique<ApplicationSettingsStore>(store.defaults, fakes.services());
        observation = fakes.notifications.observe(
            NotchContentPriority::prioritiesDidChangeNotification(), nullptr, [this](const Notification& n) {
                ++notifications;
                EXPECT_EQ(n.sender, settings.get());
            });
        return *settings;
    }
    // Reads what was really written, without the registered defaults that an ordinary read may
    // fall back to.
    QVariant stored() const { return store.defaults.storedValue(NotchContentPriority::overridesKey()); }

    // Order matters: the settings store is built from the defaults and the fakes, so both come
    // first and are destroyed after it. The observation comes later still and ends before the
    // store goes away.
    TestDefaults store;
    FakeServices fakes;
    std::unique_ptr<ApplicationSettingsStore> settings;
    Subscription observation;
    int notifications = 0;
};

} // namespace

TEST_F(ContentPriorityOverridesTest, SettingAPriorityKeepsOnlyDifferencesWithinRange)
{
    struct Case {
        Key key;
        int priority;
        std::optional<int> kept; // nullopt: no entry
    };
    ApplicationSettingsStore& s = makeStore();
    // All rows run on one store, so they build on each other: focus is stored as 5, and the next
    // row removes that entry because 1 is its default. The range is 0 to 20, so 25 is kept as 20
    // and -4 as 0. Meeting at 9 and the coding agent at 7 equal their defaults and leave no entry.
    const std::vector<Case> cases {
        {Key::focus, 5, 5},
        {Key::focus, 1, std::nullopt},
        {Key::focus, 25, 20},
        {Key::focus, -4, 0},
        {Key::meeting, 9, std::nullopt},
        {Key::codingAgent, 7, std::nullopt},
        {Key::timer, 12, 12},
    };
    for (const Case& c : cases) {
        const int before = notifications;
        s.setNotchContentPriority(c.priority, c.key);
        const QString id = NotchContentPriority::id(c.key);
        EXPECT_EQ(s.notchContentPriorityOverrides.value().contains(id), c.kept.has_value()) << id.toStdString();
        // With no entry kept, the lookup must fall back to the default of the key.
        EXPECT_EQ(s.notchContentPriority(c.key), c.kept.value_or(NotchContentPriority::defaultPriority(c.key)));
        const QVariantMap written = stored().toMap();
        EXPECT_EQ(written.contains(id), c.kept.has_value());
        if (c.kept) {
            // The map in memory holds int, but the written one holds 64-bit integers, so the
            // comparison needs the cast.
            EXPECT_EQ(written.value(id), QVariant(qint64(*c.kept)));
        }
        // One notification per call, even when the map stays the same, as in the meeting row.
        EXPECT_EQ(notifications, before + 1) << id.toStdString();
    }
}

TEST_F(ContentPriorityOverridesTest, AnUncleanAssignmentIsCleanedWrittenAndPostedOnce)
{
    ApplicationSettingsStore& s = makeStore();
    // Hotspot is lowered from 50 to 20, the unknown name is dropped, and timer goes because 7 is
    // its default. Cleaning must not count as a second change, so one post is expected.
    s.notchContentPriorityOverrides.set(
        Overrides {{QStringLiteral("hotspot"), 50}, {QStringLiteral("nonsense"), 3}, {QStringLiteral("timer"), 7}});
    EXPECT_EQ(s.notchContentPriorityOverrides.value(), (Overrides {{QStringLiteral("hotspot"), 20}}));
    EXPECT_EQ(stored(), QVariant(QVariantMap {{QStringLiteral("hotspot"), qint64(20)}}));
    EXPECT_EQ(notifications, 1);

    // Clearing the overrides stores an empty map; the key itself is not removed.
    s.notchContentPriorityOverrides.set({});
    EXPECT_EQ(stored(), QVariant(QVariantMap()));
    EXPECT_EQ(notifications, 2);
}

TEST_F(ContentPriorityOverridesTest, StoredOverridesAreCleanedWhenLoadedWithoutWritingOrPosting)
{
    struct Case {
        const char* name;
        QVariant stored;
        Overrides loaded;
    };
    // In the first row only focus survives: one name is unknown, timer equals its default and
    // "high" is no number. A whole floating-point value such as 11.0 is accepted as 11, and
    // anything other than a map loads as no overrides.
    const std::vector<Case> cases {
        {"mixed junk",
            QVariantMap {{QStringLiteral("focus"), qint64(5)}, {QStringLiteral("nonsense"), qint64(3)},
                {QStringLiteral("timer"), qint64(7)}, {QStringLiteral("download"), QStringLiteral("high")}},
            Overrides {{QStringLiteral("focus"), 5}}},
        {"floating-point value", QVariantMap {{QStringLiteral("calendar"), 11.0}},
            Overrides {{QStringLiteral("calendar"), 11}}},
        {"nothing stored", QVariant(), Overrides {}},
        {"a string instead of a dictionary", QStringLiteral("focus=5"), Overrides {}},
    };
    for (const Case& c : cases) {
        TestDefaults fresh;
        // An invalid variant stands for a key that was never written, so it must not be set at
        // all.
        if (c.stored.isValid()) {
            fresh.defaults.setValue(NotchContentPriority::overridesKey(), c.stored);
        }
        const QVariant before = fresh.defaults.storedValue(NotchContentPriority::overridesKey());
        int posted = 0;
        // Observed before the store is constructed, unlike in the fixture, so that a post made
        // during loading would be counted.
        Subscription token = fakes.notifications.observe(NotchContentPriority::prioritiesDidChangeNotification(),
            nullptr, [&posted](const Notification&) { ++posted; });
        ApplicationSettingsStore loaded(fresh.defaults, fakes.services());
        EXPECT_EQ(loaded.notchContentPriorityOverrides.value(), c.loaded) << c.name;
        EXPECT_EQ(fresh.defaults.storedValue(NotchContentPriority::overridesKey()), before) << c.name;
        EXPECT_EQ(posted, 0) << c.name;
    }
}
