#pragma once

// A place in the settings window: a section ("general", "battery", "smart", …)
// or a sub-page ("permissions", "fileConverter", …), by raw value.

#include <QString>

namespace larkspire {

struct SettingsDeepLinkTarget {
    // The notifications that carry a target in the program, with its raw
    // value under "section" or "subPage" in their user info.
    static constexpr const char* selectSectionNotification = "SelectSettingsSection";
    static constexpr const char* selectSubPageNotification = "SelectSettingsSubPage";

    enum class Kind { section, subPage };
    Kind kind = Kind::section;
    QString rawValue;

    static SettingsDeepLinkTarget section(QString rawValue) { return {Kind::section, std::move(rawValue)}; }
    static SettingsDeepLinkTarget subPage(QString rawValue) { return {Kind::subPage, std::move(rawValue)}; }
    bool operator==(const SettingsDeepLinkTarget&) const = default;
};

} // namespace larkspire
