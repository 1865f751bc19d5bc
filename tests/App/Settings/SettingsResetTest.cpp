/*
 * Checks that resetting a settings section or sub-page puts its values back, runs a save and turns
 * failures into caption text, an empty string meaning success. The fixture puts a view model on a
 * JSON file in a temporary folder and gives the reset object a save callback that flushes that
 * file. Tests change settings through the view model, call the reset, then look at the live value
 * or at what a second reader finds on the file. Two tests build their own reset object instead, to
 * add a page-to-group mapping or to make the save fail.
 */
#include "App/Settings/SettingsReset.h"
#include "Core/Settings/SettingsFakes.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace larkspire {
namespace {

using ResetGroup = SettingsViewModel::ResetGroup;

// The settings on a file of the test's own, written on every reset.
class SettingsResetTest : public ::testing::Test {
protected:
    // Reads through a second FileUserDefaults on the same path, so the answer comes from the file
    // and not from what `defaults` holds in memory.
    QVariant storedOnFile(const QString& key)
    {
        // Must come before the reader is built, so that changes still pending in `defaults` are on
        // the file when it is read.
        defaults.flush();
        FileUserDefaults reader(folder.file(QStringLiteral("defaults.json")), {});
        return reader.storedValue(key);
    }

    // Members are built in this order and destroyed in reverse. The folder has to exist before
    // `defaults` opens its file and has to outlive it, and `settings` and the save callback both
    // work on `defaults`.
    testing::TemporaryFolder folder;
    FileUserDefaults defaults {folder.file(QStringLiteral("defaults.json")), {}};
    testing::FakeServices fakes;
    SettingsViewModel settings {defaults, fakes.services()};
    SettingsReset reset {settings, [this] { return defaults.flush(); }};
};

TEST_F(SettingsResetTest, ASectionResetsItsGroupAndSavesIt)
{
    // Set to false so that the true expected on the file below can only come from the reset.
    settings.connectivity().isWifiTemporaryActivityEnabled.set(false);
    settings.application().isDockIconVisible.set(true);
    EXPECT_EQ(reset.resetSection(SettingsSection::wifi), QString());
    EXPECT_EQ(storedOnFile(settings.connectivity().isWifiTemporaryActivityEnabled.key()), true);
    // Another section's settings are left alone.
    EXPECT_EQ(storedOnFile(settings.application().isDockIconVisible.key()), true);
}

// One parameter row: `change` moves a setting off its default, `isBack` tells whether it holds the
// default again, and `name` ends the generated test's name.
struct SubPageResetCase {
    const char* name;
    SettingsSubPage page;
    std::function<void(SettingsViewModel&)> change;
    std::function<bool(SettingsViewModel&)> isBack;
};

class SubPageResetTest : public SettingsResetTest, public ::testing::WithParamInterface<SubPageResetCase> { };

TEST_P(SubPageResetTest, PutsItsSettingsBack)
{
    GetParam().change(settings);
    // Keeps the test from passing for nothing: had `change` set the default value, the last check
    // would hold without any reset.
    ASSERT_FALSE(GetParam().isBack(settings));
    EXPECT_EQ(reset.resetSubPage(GetParam().page), QString());
    EXPECT_TRUE(GetParam().isBack(settings));
}

// Traced for "Timer": `change` sets chimes, `isBack` is false because the value is not radar, the
// timer page is reset, and `isBack` must then see radar.
INSTANTIATE_TEST_SUITE_P(SettingsResetTest, SubPageResetTest,
    ::testing::Values(
        SubPageResetCase {"Language", SettingsSubPage::language,
            [](SettingsViewModel& s) { s.application().appLanguage.set(LarkspireLanguage::english); },
            [](SettingsViewModel& s) { return s.application().appLanguage.value() == LarkspireLanguage::system; }},
        SubPageResetCase {"Animation", SettingsSubPage::notchAnimation,
            [](SettingsViewModel& s) { s.application().notchAnimationPreset.set(NotchAnimationPreset::slow); },
            [](SettingsViewModel& s) {
                return s.application().notchAnimationPreset.value() == NotchAnimationPreset::balanced;
            }},
        SubPageResetCase {"Priorities", SettingsSubPage::activityPriorities,
            [](SettingsViewModel& s) {
                s.application().notchContentPriorityOverrides.set({{QStringLiteral("timer"), 3}});
            },
            [](SettingsViewModel& s) { return s.application().notchContentPriorityOverrides.value().isEmpty(); }},
        SubPageResetCase {"Timer", SettingsSubPage::timer,
            [](SettingsViewModel& s) { s.mediaAndFiles().timerSound.set(TimerSound::chimes); },
            [](SettingsViewModel& s) { return s.mediaAndFiles().timerSound.value() == TimerSound::radar; }},
        SubPageResetCase {"Display", SettingsSubPage::notchDisplay,
            [](SettingsViewModel& s) { s.application().isDisplayAutoSwitchEnabled.set(false); },
            [](SettingsViewModel& s) {
                // The default is looked up by key instead of being written out. It has to be true
                // for this row to work, since `change` sets false and `isBack` must fail before
                // the reset.
                return s.application().isDisplayAutoSwitchEnabled.value()
                    == SettingsStoreBase::defaultBool(s.application().isDisplayAutoSwitchEnabled.key());
            }}),
    [](const ::testing::TestParamInfo<SubPageResetCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsResetTest, TheHubPagesWithoutSettingsOfferNoReset)
{
    for (const SettingsSubPage page : {SettingsSubPage::system, SettingsSubPage::permissions,
             SettingsSubPage::softwareUpdate, SettingsSubPage::support, SettingsSubPage::about}) {
        EXPECT_FALSE(SettingsReset::offersReset(page));
    }
    // The contrast case: without it, an offersReset that refused every page would pass.
    EXPECT_TRUE(SettingsReset::offersReset(SettingsSubPage::camera));
}

TEST_F(SettingsResetTest, AFeatureSubPageResetsTheGroupItsPageDeclares)
{
    int resets = 0;
    const ResetGroup tray {QStringLiteral("fileTrayOfAFeature")};
    settings.setReset(tray, [&resets] { ++resets; });
    // The third argument ties the file tray page to the `tray` group, so resetSubPage must run the
    // step registered for that group. The save callback reports success without writing, hence the
    // empty caption.
    SettingsReset withFeature(settings, [] { return true; }, {{SettingsSubPage::fileTray, tray}});
    EXPECT_EQ(withFeature.resetSubPage(SettingsSubPage::fileTray), QString());
    EXPECT_EQ(resets, 1);
}

TEST_F(SettingsResetTest, AFailingStepIsReportedAndTheSaveStillRuns)
{
    // The exception has to be caught inside resetSection: if it escaped, the test would end before
    // the save is checked.
    settings.setReset(ResetGroup::wifi, [] { throw std::runtime_error("the Wi-Fi store is gone"); });
    bool saved = false;
    // Returning false makes the save fail too, so one run holds both kinds of failure and the
    // single caption must name each of them.
    SettingsReset failing(settings, [&saved] {
        saved = true;
        return false;
    });
    const QString caption = failing.resetSection(SettingsSection::wifi);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(caption.contains(QStringLiteral("the Wi-Fi store is gone"))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("could not be written"))) << caption.toStdString();
}

TEST_F(SettingsResetTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    const QString file = folder.file(QStringLiteral("defaults.json"));
    settings.application().notchAnimationPreset.set(NotchAnimationPreset::slow);
    ASSERT_TRUE(defaults.flush());
    // A folder where the file was: the write cannot replace it.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file));
    const QString caption = reset.resetSubPage(SettingsSubPage::notchAnimation);
    EXPECT_FALSE(caption.isEmpty());
    // The value in memory goes back to its default even though the save failed: a failed write is
    // reported but does not undo the reset.
    EXPECT_EQ(settings.application().notchAnimationPreset.value(), NotchAnimationPreset::balanced);
}

} // namespace
} // namespace larkspire
