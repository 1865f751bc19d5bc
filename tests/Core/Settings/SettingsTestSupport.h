#pragma once

// Shared pieces of the settings tests: user defaults kept in memory, and
// checks that apply to every setting of a store.

#include "Core/Settings/GeneralSettingsStorage.h"
#include "Core/Settings/StoredDefault.h"
#include "Support/InMemoryUserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>

namespace larkspire::testing {

struct TestDefaults {
    InMemoryUserDefaults defaults;
};

// The setting's key is in the defaults table with a value of its kind equal to
// its own fallback, and a fresh installation reads that value.
template <typename T> void expectMatchesTable(const StoredDefault<T>& setting)
{
    const QString& key = setting.key();
    const QVariant tableValue = GeneralSettingsStorage::defaultValues().value(key);
    ASSERT_TRUE(tableValue.isValid()) << key.toStdString() << " is not in the table";
    EXPECT_EQ(StoredSettingValue<T>::accept(tableValue), std::optional<T>(setting.defaultValue())) << key.toStdString();
    EXPECT_EQ(setting.value(), setting.defaultValue()) << key.toStdString();
}

// Every setting of a tuple is in the table with its own fallback.
template <typename Tuple> void expectAllMatchTable(const Tuple& settings)
{
    std::apply([](const auto&... setting) { (expectMatchesTable(setting), ...); }, settings);
}

template <typename Tuple> QStringList keysOf(const Tuple& settings)
{
    QStringList keys;
    std::apply([&keys](const auto&... setting) { (keys.append(setting.key()), ...); }, settings);
    keys.sort();
    return keys;
}

// Runs `reset` on a store whose values were all removed and checks that it
// wrote exactly `keys`, each announced once.
template <typename Reset> void expectResetWritesEachKeyOnce(SettingsStoreBase& store, Reset reset, QStringList keys)
{
    for (const QString& key : store.defaults().storedKeys()) {
        store.defaults().removeValue(key);
    }
    QSignalSpy announcements(&store, &SettingsStoreBase::objectWillChange);
    reset();
    keys.sort();
    EXPECT_EQ(store.defaults().storedKeys(), keys);
    EXPECT_EQ(announcements.count(), keys.size());
}

} // namespace larkspire::testing
