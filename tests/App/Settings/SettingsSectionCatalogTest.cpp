/*
 * Pins the fixed tables behind the settings window: sidebar groups and their sections, each
 * section's reset group and icon traits, the owners of the sub-pages, and the section restored
 * from a stored value. Most checks walk the lists that the catalog returns and look up the
 * descriptor of each entry, so a new entry is checked without a new row, but the expected counts
 * have to change with it. Stored values that name no section, old or current, restore the general
 * section.
 */
#include "App/Settings/SettingsSectionCatalog.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(SettingsSectionCatalogTest, NineGroupsListTheNineteenSectionsInTheSidebarOrder)
{
    const QList<std::pair<SettingsSidebarGroup, QStringList>> expected {
        {SettingsSidebarGroup::general, {"general", "smart", "shortcuts"}},
        {SettingsSidebarGroup::home, {"homePage"}},
        {SettingsSidebarGroup::media, {"nowPlaying", "downloads", "codingAgents", "meetings"}},
        {SettingsSidebarGroup::files, {"drop", "screenRecording"}},
        {SettingsSidebarGroup::connect, {"wifi", "bluetooth", "vpn"}},
        {SettingsSidebarGroup::focus, {"focus"}},
        {SettingsSidebarGroup::power, {"battery"}},
        {SettingsSidebarGroup::alerts, {"notifications", "calendar"}},
        {SettingsSidebarGroup::system, {"hud", "lockScreen"}},
    };
    // The loop below walks only the expected groups, so a group added to the catalog without
    // sections would show up only here.
    ASSERT_EQ(SettingsSectionCatalog::sidebarGroups().size(), expected.size());
    qsizetype listed = 0;
    for (const auto& [group, sections] : expected) {
        QStringList found;
        // Scans the sections in the catalog's order and keeps those of the group, so `found` has
        // to match in order and not just in content.
        for (const SettingsSection section : SettingsSectionCatalog::sections()) {
            if (SettingsSectionCatalog::sectionDescriptor(section).sidebarGroup == group) {
                found.append(rawValue(section));
            }
        }
        EXPECT_EQ(found, sections) << rawValue(group).toStdString();
        listed += found.size();
    }
    // The rows add up to 3 + 1 + 4 + 2 + 3 + 1 + 1 + 2 + 2 = 19.
    EXPECT_EQ(listed, 19);
    // A group's title need not follow its enumerator: `power` reads "Battery" and `alerts` reads
    // "Notifications".
    EXPECT_EQ(SettingsSectionCatalog::sidebarGroupDescriptor(SettingsSidebarGroup::power).fallbackTitle, "Battery");
    EXPECT_EQ(
        SettingsSectionCatalog::sidebarGroupDescriptor(SettingsSidebarGroup::alerts).fallbackTitle, "Notifications");
}

TEST(SettingsSectionCatalogTest, EverySectionResetsTheGroupOfItsOwnName)
{
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
        // Has to stop the test on failure, because the next line dereferences the optional, which
        // is undefined when it is empty.
        ASSERT_TRUE(descriptor.resetGroup.has_value()) << rawValue(section).toStdString();
        EXPECT_EQ(descriptor.resetGroup->rawValue(), rawValue(section));
        EXPECT_FALSE(descriptor.fallbackTitle.isEmpty());
        // Comparing two booleans checks both directions at once: the calendar section must have
        // the stroke and the other sections must not.
        EXPECT_EQ(descriptor.stroke, section == SettingsSection::calendar);
        // isEmpty() has to be true for the sections other than Bluetooth, so Bluetooth alone
        // carries an image name.
        EXPECT_EQ(descriptor.imageName.isEmpty(), section != SettingsSection::bluetooth);
    }
}

TEST(SettingsSectionCatalogTest, SubPagesOpenOverTheFiveSectionsThatOwnThem)
{
    EXPECT_EQ(SettingsSectionCatalog::subPages().size(), 23);
    const QList<SettingsSection> owners {SettingsSection::general, SettingsSection::drop, SettingsSection::homePage,
        SettingsSection::screenRecording, SettingsSection::notifications};
    // An owner outside the five fails and the message names the page. The file tray's owner is
    // then pinned exactly, since this loop would accept any of the five for it.
    for (const SettingsSubPage page : SettingsSectionCatalog::subPages()) {
        EXPECT_TRUE(owners.contains(SettingsSectionCatalog::subPageDescriptor(page).owningSection))
            << rawValue(page).toStdString();
    }
    EXPECT_EQ(
        SettingsSectionCatalog::subPageDescriptor(SettingsSubPage::fileTray).owningSection, SettingsSection::drop);
}

// `stored` is a QVariant so that a row can hold a value of the wrong type, or none at all, as well
// as text.
struct StoredSelectionCase {
    const char* name;
    QVariant stored;
    SettingsSection restored;
};

class StoredSelectionTest : public ::testing::TestWithParam<StoredSelectionCase> { };

TEST_P(StoredSelectionTest, RestoresItsSection)
{
    EXPECT_EQ(SettingsSectionCatalog::initialSelection(GetParam().stored), GetParam().restored);
}

// The rows fall into three kinds. Values that name no section give general, and so does a list
// holding "battery", because the value itself must be text. Matching respects case, so "Battery"
// gives general too. Current names give their own section, and old names are mapped, as "hotspot"
// to Wi-Fi and "temporaryActivity" to battery.
INSTANTIATE_TEST_SUITE_P(SettingsSectionCatalogTest, StoredSelectionTest,
    ::testing::Values(StoredSelectionCase {"Absent", QVariant(), SettingsSection::general},
        StoredSelectionCase {"Empty", QString(), SettingsSection::general},
        StoredSelectionCase {"Unknown", QStringLiteral("nowhere"), SettingsSection::general},
        StoredSelectionCase {"OtherCase", QStringLiteral("Battery"), SettingsSection::general},
        StoredSelectionCase {"Huge", QString(100000, QLatin1Char('w')), SettingsSection::general},
        StoredSelectionCase {"Number", QVariant(qint64(5)), SettingsSection::general},
        StoredSelectionCase {"Boolean", QVariant(true), SettingsSection::general},
        StoredSelectionCase {"List", QVariant(QStringList {QStringLiteral("battery")}), SettingsSection::general},
        StoredSelectionCase {"Bluetooth", QStringLiteral("bluetooth"), SettingsSection::bluetooth},
        // A section's own name wins over the old names: VPN stays VPN.
        StoredSelectionCase {"Vpn", QStringLiteral("vpn"), SettingsSection::vpn},
        StoredSelectionCase {"Hotspot", QStringLiteral("hotspot"), SettingsSection::wifi},
        StoredSelectionCase {"TemporaryActivity", QStringLiteral("temporaryActivity"), SettingsSection::battery},
        StoredSelectionCase {"Permissions", QStringLiteral("permissions"), SettingsSection::general},
        StoredSelectionCase {"HomeScreen", QStringLiteral("homeScreen"), SettingsSection::homePage},
        StoredSelectionCase {"LiveActivity", QStringLiteral("liveActivity"), SettingsSection::nowPlaying},
        StoredSelectionCase {"AirDrop", QStringLiteral("airDrop"), SettingsSection::drop},
        StoredSelectionCase {"Events", QStringLiteral("events"), SettingsSection::calendar}),
    [](const ::testing::TestParamInfo<StoredSelectionCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace larkspire
