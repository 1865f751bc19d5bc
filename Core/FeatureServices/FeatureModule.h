#pragma once

// One feature as the application assembles it, declared from the feature's
// own folder. Nothing here is called in the order of the module list: the
// application reads the declarations first (keys and defaults, priority rows,
// Smart module, QML module, settings page) and builds its shared tables from
// them before it builds any store; the construction steps, monitors and notch
// wiring are then run in the shared orders of the composition root, the
// monitoring reconciler and the event coordinator.
//
//   class GreetingFeatureModule final : public FeatureModule {
//   public:
//       QString name() const override { return QStringLiteral("Greeting"); }
//       QVariantMap defaultValues() const override { return {{u"settings.greeting.enabled"_s, true}}; }
//       void declareConstruction(FeatureConstruction& construction) override;
//       void declareNotchWiring(NotchFeatureWiring& wiring) override;
//   };
//
// A module owns what its steps build; the composition root keeps the modules
// until after the event coordinator is gone. Main thread only.

#include "Core/FeatureServices/FeatureHomePage.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Core/Smart/ModuleID.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace larkspire {

class FeatureConstruction;
class FeatureMonitors;
class NotchFeatureWiring;

// A model the settings window holds for all its pages, which a feature page
// can be handed.
enum class SettingsWindowModel {
    // The notch settings pages' model (NotchSettingsModel): the application
    // settings, the notch's outline among them.
    notchSettings,
};

// A page of the feature in the settings window: the page of one of the
// window's sections or sub-pages, named by its raw value ("focus", "fileTray").
struct FeatureSettingsPage {
    // Localisation key of the page's title.
    QString titleKey;
    QUrl page;
    // What the page's reset restores; none: the page has no reset.
    std::optional<SettingsViewModel::ResetGroup> resetGroup;
    // What the page is created with (its models), read each time it is shown,
    // after the construction steps ran.
    std::function<QVariantMap()> properties;
    // The section or sub-page it fills; empty: the section its reset group names.
    QString place;
    // The window's models it is created with as well, by property name
    // ({"applicationSettings", SettingsWindowModel::notchSettings}).
    QHash<QString, SettingsWindowModel> windowModels;

    QString placeName() const { return place.isEmpty() && resetGroup ? resetGroup->rawValue() : place; }
};

class FeatureModule {
public:
    virtual ~FeatureModule() = default;

    // The feature's name, that of its folder ("NowPlaying").
    virtual QString name() const = 0;

    // Its setting keys with their defaults (enumerations as the raw value of
    // their default case, integers as qint64), joined to the one defaults table.
    virtual QVariantMap defaultValues() const { return {}; }
    // Rows of the kinds of live activity it shows, joined to the priority table.
    virtual QList<NotchContentPriority::Row> priorityRows() const { return {}; }
    // The module its Smart suggestions come from.
    virtual std::optional<ModuleID> smartModule() const { return std::nullopt; }
    // The URI of its QML module ("Larkspire.Features.NowPlaying"); empty without views.
    virtual QString qmlModule() const { return {}; }
    virtual std::optional<FeatureSettingsPage> settingsPage() const { return std::nullopt; }
    // Pages of sub-pages it fills (the file tray's, the timer's, …).
    virtual QList<FeatureSettingsPage> settingsSubPages() const { return {}; }
    // The home page whose view it gives the pager.
    virtual std::optional<FeatureHomePage> homePage() const { return std::nullopt; }
    // Every home page it gives the pager: that of homePage(), unless a feature has more.
    virtual QList<FeatureHomePage> homePages() const
    {
        std::optional<FeatureHomePage> page = homePage();
        return page ? QList<FeatureHomePage> {std::move(*page)} : QList<FeatureHomePage> {};
    }

    // Its settings store, view models and services as named construction
    // steps; the step that builds the store also sets its reset group's reset.
    virtual void declareConstruction(FeatureConstruction&) { }
    // Its monitors, with the switches and permissions that start them.
    virtual void declareMonitors(FeatureMonitors&) { }
    // Its events handler, event routes, request handlers and candidate actions.
    virtual void declareNotchWiring(NotchFeatureWiring&) { }

protected:
    FeatureModule() = default;
    FeatureModule(const FeatureModule&) = default;
    FeatureModule& operator=(const FeatureModule&) = default;
};

using FeatureModuleList = std::vector<std::unique_ptr<FeatureModule>>;

} // namespace larkspire
