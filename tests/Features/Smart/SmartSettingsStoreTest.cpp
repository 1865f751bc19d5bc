/*
 * Checks what the Smart settings read from empty, mistyped and valid stored values, and what a
 * reset writes and announces. Each test has its own in-memory defaults, filled before the store is
 * built on them where stored values matter.
 */
#include "Features/Smart/SmartSettingsStore.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

TEST(SmartSettingsStoreTest, AFreshInstallationReadsTheDefaults)
{
    InMemoryUserDefaults defaults;
    SmartSettingsStore store(defaults);
    EXPECT_FALSE(store.isSmartModeEnabled.value());
    EXPECT_TRUE(store.isSmartClipboardEnabled.value());
    EXPECT_TRUE(store.isSmartFilesEnabled.value());
    EXPECT_FALSE(store.isSmartInboxEnabled.value());
    EXPECT_TRUE(store.isSmartPriorityEnabled.value());
    EXPECT_TRUE(store.smartAPIHost.value().isEmpty());
    // Matches the six values read above; a further default changes this count.
    EXPECT_EQ(SmartSettingsStore::defaultValues().size(), 6);
}

TEST(SmartSettingsStoreTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    InMemoryUserDefaults defaults;
    // A text where a switch is expected reads as that switch's default, on. The proper bool beside
    // it differs from its own default, off, so it shows that valid values are still taken.
    defaults.setValue(QStringLiteral("settings.smart.clipboard.enabled"), QStringLiteral("no"));
    defaults.setValue(QStringLiteral("settings.smart.mode.enabled"), true);
    SmartSettingsStore store(defaults);
    EXPECT_TRUE(store.isSmartClipboardEnabled.value());
    EXPECT_TRUE(store.isSmartModeEnabled.value());
}

TEST(SmartSettingsStoreTest, ResetWritesAndPublishesEveryDefaultAlsoWhenUnchanged)
{
    InMemoryUserDefaults defaults;
    SmartSettingsStore store(defaults);
    // Only inbox leaves its default, so the other four announcements below come from values the
    // reset does not change.
    store.isSmartInboxEnabled.set(true);
    QStringList published;
    std::vector<Subscription> subscriptions;
    // Skips the value delivered on subscribing, so the list holds just what the reset publishes,
    // and lets unchanged values through.
    const SubscribeOptions later {.dropFirst = true, .dropDuplicates = false};
    // Makes one callback per setting that notes the setting's name and ignores the value, whatever
    // its type.
    const auto record
        = [&published](const QString& name) { return [&published, name](const auto&) { published.append(name); }; };
    subscriptions.push_back(store.isSmartModeEnabled.subscribe(nullptr, record(u"mode"_s), later));
    subscriptions.push_back(store.isSmartClipboardEnabled.subscribe(nullptr, record(u"clipboard"_s), later));
    subscriptions.push_back(store.isSmartFilesEnabled.subscribe(nullptr, record(u"files"_s), later));
    subscriptions.push_back(store.isSmartInboxEnabled.subscribe(nullptr, record(u"inbox"_s), later));
    subscriptions.push_back(store.isSmartPriorityEnabled.subscribe(nullptr, record(u"priority"_s), later));

    store.reset();

    EXPECT_EQ(published, (QStringList {u"mode"_s, u"clipboard"_s, u"files"_s, u"inbox"_s, u"priority"_s}));
    EXPECT_FALSE(store.isSmartInboxEnabled.value());
    // The reset stores an explicit false; it does not merely remove the key.
    EXPECT_EQ(defaults.storedValue(QStringLiteral("settings.smart.inbox.enabled")), QVariant(false));
}

} // namespace
} // namespace larkspire::testing
