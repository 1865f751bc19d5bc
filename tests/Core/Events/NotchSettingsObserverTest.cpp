/*
 * Checks that a change of the app language in the settings reaches the observer's callback on a
 * later turn of the scheduler, not inside the setter. The fixture's callback appends to
 * `languages`, and queued work runs only in `clock.runUntilIdle()`, so a test sets a value, runs
 * the clock and then looks at the list.
 */
#include "Core/Events/NotchSettingsObserver.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/ManualScheduler.h"

#include "Core/Settings/SettingsFakes.h"
#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <memory>

namespace larkspire::testing {
namespace {

class NotchSettingsObserverTest : public ::testing::Test {
protected:
    void makeObserver()
    {
        observer = std::make_unique<NotchSettingsObserver>(
            settings, clock, [this](LarkspireLanguage language) { languages << language; });
    }

    larkspire::testing::InMemoryUserDefaults defaults;
    FakeServices services;
    SettingsViewModel settings {defaults, services.services()};
    ManualScheduler clock;
    QList<LarkspireLanguage> languages;
    // Declared last so that it is destroyed first, while the settings, the clock and the list its
    // callback writes to still exist.
    std::unique_ptr<NotchSettingsObserver> observer;
};

TEST_F(NotchSettingsObserverTest, LanguageChangesReachTheActionOnALaterTurn)
{
    settings.application().appLanguage.set(LarkspireLanguage::english);
    makeObserver();
    clock.runUntilIdle();
    EXPECT_TRUE(languages.isEmpty()); // the value present at creation is not a change

    settings.application().appLanguage.set(LarkspireLanguage::system);
    EXPECT_TRUE(languages.isEmpty());
    clock.runUntilIdle();
    EXPECT_EQ(languages, (QList<LarkspireLanguage> {LarkspireLanguage::system}));
}

TEST_F(NotchSettingsObserverTest, NothingAfterTheObserverIsGone)
{
    makeObserver();
    settings.application().appLanguage.set(LarkspireLanguage::english);
    // The first change has not been delivered yet when the observer goes, and the second comes
    // afterwards; neither may reach the list.
    observer.reset();
    clock.runUntilIdle();
    settings.application().appLanguage.set(LarkspireLanguage::system);
    clock.runUntilIdle();
    EXPECT_TRUE(languages.isEmpty());
}

} // namespace
} // namespace larkspire::testing
