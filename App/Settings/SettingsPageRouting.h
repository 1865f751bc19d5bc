#pragma once

// Which page the settings window shows for a section or a sub-page, and what
// the page is created with. The General hub and the Permissions page are the
// window's own; the notch's sub-pages come from the notch settings module;
// every other section and sub-page is the page a feature module declares for
// it, created with the feature's models and the window's models it names. A
// place whose feature is not part of this build shows a placeholder that says
// so.

#include "App/Settings/SettingsPlace.h"
#include "Core/FeatureServices/FeatureModule.h"

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

namespace larkspire {

struct SettingsPageContent {
    QUrl url;
    QVariantMap properties;
};

class SettingsPageRouting {
public:
    struct Models {
        // The notch sub-pages' NotchSettingsModel.
        QObject* notchSettings = nullptr;
        // The SettingsPermissionController.
        QObject* permissions = nullptr;
    };

    SettingsPageRouting(const QList<FeatureSettingsPage>& featurePages, Models models);

    // `title` is the place's title in the window's language, for a placeholder.
    SettingsPageContent sectionPage(SettingsSection section, const QString& title, bool isUpdateAvailable) const;
    SettingsPageContent subPage(SettingsSubPage page, const QString& title) const;
    // The reset groups of the sub-pages features fill.
    QHash<SettingsSubPage, SettingsViewModel::ResetGroup> featureSubPageResetGroups() const;

    static QUrl windowPage(const QString& fileName);

private:
    // A feature's page with what it is created with: its own models and those of the window it names.
    std::optional<SettingsPageContent> featurePage(const QString& place) const;
    QObject* windowModel(SettingsWindowModel model) const;
    static SettingsPageContent placeholder(const QString& title);

    QHash<QString, FeatureSettingsPage> featurePages_;
    Models models_;
};

} // namespace larkspire
