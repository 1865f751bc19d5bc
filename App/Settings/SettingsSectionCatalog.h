#pragma once

// The fixed catalogue of the settings window: per section its sidebar group,
// texts, search keywords, icon and reset group; per sidebar group its header;
// per sub-page its texts and the section it opens over. Everything that
// reads these tables asks here and keeps no copy of them.

#include "App/Settings/SettingsPlace.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace larkspire {

struct SettingsSectionDescriptor {
    SettingsSidebarGroup sidebarGroup;
    QString titleKey;
    QString fallbackTitle;
    QString subtitleKey;
    QString fallbackSubtitle;
    QStringList searchKeywords;
    QString systemImage;
    // An image of the kit drawn instead of the symbol.
    QString imageName;
    QColor tint;
    // Draws the badge's outline.
    bool stroke = false;
    std::optional<SettingsViewModel::ResetGroup> resetGroup;
};

struct SettingsSidebarGroupDescriptor {
    QString titleKey;
    QString fallbackTitle;
};

struct SettingsSubPageDescriptor {
    QString titleKey;
    QString fallbackTitle;
    QString subtitleKey;
    QString fallbackSubtitle;
    SettingsSection owningSection;
};

class SettingsSectionCatalog {
public:
    static const SettingsSectionDescriptor& sectionDescriptor(SettingsSection section);
    static const SettingsSidebarGroupDescriptor& sidebarGroupDescriptor(SettingsSidebarGroup group);
    static const SettingsSubPageDescriptor& subPageDescriptor(SettingsSubPage page);

    static QList<SettingsSection> sections();
    static QList<SettingsSidebarGroup> sidebarGroups();
    static QList<SettingsSubPage> subPages();

    // The section a stored last selection names: a section's raw value, else
    // one of the names earlier versions stored; anything else (absent, empty,
    // not a string, unknown) is General.
    static SettingsSection initialSelection(const QVariant& storedValue);
};

} // namespace larkspire
