/*
 * Lists the places of the settings window as three enumerations and gives each a RawValueCases
 * table that pairs its cases with their strings. rawValue() and fromRawValue() use those strings
 * at the edges of the program: SettingsRootViewModel hands them to QML and turns what comes back
 * into cases. An enumeration and its table are separate lists, so a new case has to be added to
 * both.
 */
#pragma once

// The places of the settings window: its sections (listed in the sidebar
// under their groups) and the sub-pages that open over a section. Each is
// stored and linked to by the raw string of its case, which is the case name.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

// The sections the sidebar can list. Which group a section belongs to, and whether it can be
// reset, is not stated here but in its descriptor in SettingsSectionCatalog.
enum class SettingsSection {
    general,
    smart,
    shortcuts,
    homePage,
    wifi,
    bluetooth,
    vpn,
    focus,
    battery,
    nowPlaying,
    downloads,
    codingAgents,
    meetings,
    drop,
    notifications,
    hud,
    calendar,
    screenRecording,
    lockScreen,
};

// The names general and focus are also sections, and system is also a sub-page. The scoped
// enumerations keep them apart in code, but the raw string alone does not say which kind it
// belongs to.
enum class SettingsSidebarGroup { general, home, media, files, connect, focus, power, alerts, system };

// A new sub-page offers Reset unless SettingsReset::offersReset() excludes it. It then also needs
// either steps in SettingsReset::subPageSteps() or a group declared by its feature, because a page
// with neither has no settings put back.
enum class SettingsSubPage {
    appearance,
    notch,
    language,
    system,
    permissions,
    softwareUpdate,
    support,
    about,
    activityPriorities,
    notchDisplay,
    notchAnimation,
    gestures,
    fileTray,
    fileConverter,
    homePagePages,
    timer,
    camera,
    systemStats,
    screenshotHub,
    appleMail,
    messages,
    systemNotifications,
    externalDrives,
};

// Renaming a string here breaks whatever still holds the old one, such as a deep link or a QML
// call to selectSection(), since fromRawValue() then finds no case for it.
template <> struct RawValueCases<SettingsSection> {
    // The array takes its length from its rows, so adding a row needs no count to be changed.
    static constexpr std::array cases {
        RawValueCase {SettingsSection::general, u"general"},
        RawValueCase {SettingsSection::smart, u"smart"},
        RawValueCase {SettingsSection::shortcuts, u"shortcuts"},
        RawValueCase {SettingsSection::homePage, u"homePage"},
        RawValueCase {SettingsSection::wifi, u"wifi"},
        RawValueCase {SettingsSection::bluetooth, u"bluetooth"},
        RawValueCase {SettingsSection::vpn, u"vpn"},
        RawValueCase {SettingsSection::focus, u"focus"},
        RawValueCase {SettingsSection::battery, u"battery"},
        RawValueCase {SettingsSection::nowPlaying, u"nowPlaying"},
        RawValueCase {SettingsSection::downloads, u"downloads"},
        RawValueCase {SettingsSection::codingAgents, u"codingAgents"},
        RawValueCase {SettingsSection::meetings, u"meetings"},
        RawValueCase {SettingsSection::drop, u"drop"},
        RawValueCase {SettingsSection::notifications, u"notifications"},
        RawValueCase {SettingsSection::hud, u"hud"},
        RawValueCase {SettingsSection::calendar, u"calendar"},
        RawValueCase {SettingsSection::screenRecording, u"screenRecording"},
        RawValueCase {SettingsSection::lockScreen, u"lockScreen"},
    };
};

// The sidebar uses these strings as the id of each group it hands to QML.
template <> struct RawValueCases<SettingsSidebarGroup> {
    static constexpr std::array cases {
        RawValueCase {SettingsSidebarGroup::general, u"general"},
        RawValueCase {SettingsSidebarGroup::home, u"home"},
        RawValueCase {SettingsSidebarGroup::media, u"media"},
        RawValueCase {SettingsSidebarGroup::files, u"files"},
        RawValueCase {SettingsSidebarGroup::connect, u"connect"},
        RawValueCase {SettingsSidebarGroup::focus, u"focus"},
        RawValueCase {SettingsSidebarGroup::power, u"power"},
        RawValueCase {SettingsSidebarGroup::alerts, u"alerts"},
        RawValueCase {SettingsSidebarGroup::system, u"system"},
    };
};

// These strings also form the second half of ids such as "subPage.camera", which
// SettingsRootViewModel splits again to find the page to reset.
template <> struct RawValueCases<SettingsSubPage> {
    static constexpr std::array cases {
        RawValueCase {SettingsSubPage::appearance, u"appearance"},
        RawValueCase {SettingsSubPage::notch, u"notch"},
        RawValueCase {SettingsSubPage::language, u"language"},
        RawValueCase {SettingsSubPage::system, u"system"},
        RawValueCase {SettingsSubPage::permissions, u"permissions"},
        RawValueCase {SettingsSubPage::softwareUpdate, u"softwareUpdate"},
        RawValueCase {SettingsSubPage::support, u"support"},
        RawValueCase {SettingsSubPage::about, u"about"},
        RawValueCase {SettingsSubPage::activityPriorities, u"activityPriorities"},
        RawValueCase {SettingsSubPage::notchDisplay, u"notchDisplay"},
        RawValueCase {SettingsSubPage::notchAnimation, u"notchAnimation"},
        RawValueCase {SettingsSubPage::gestures, u"gestures"},
        RawValueCase {SettingsSubPage::fileTray, u"fileTray"},
        RawValueCase {SettingsSubPage::fileConverter, u"fileConverter"},
        RawValueCase {SettingsSubPage::homePagePages, u"homePagePages"},
        RawValueCase {SettingsSubPage::timer, u"timer"},
        RawValueCase {SettingsSubPage::camera, u"camera"},
        RawValueCase {SettingsSubPage::systemStats, u"systemStats"},
        RawValueCase {SettingsSubPage::screenshotHub, u"screenshotHub"},
        RawValueCase {SettingsSubPage::appleMail, u"appleMail"},
        RawValueCase {SettingsSubPage::messages, u"messages"},
        RawValueCase {SettingsSubPage::systemNotifications, u"systemNotifications"},
        RawValueCase {SettingsSubPage::externalDrives, u"externalDrives"},
    };
};

} // namespace larkspire
