#pragma once

// The feature modules of the program and the shared tables assembled from
// their declarations: the defaults table and the priority table take the
// features' keys and rows after the shared ones (installTables(), before any
// settings store is built), and the Smart modules, QML modules and settings
// pages are listed in the modules' order. A declaration that repeats a key,
// row or module already declared is left out and reported in problems().
// A module may use those before it in the list, so the modules are destroyed
// last first.

#include "Core/FeatureServices/FeatureModule.h"

#include <QStringList>

namespace larkspire {

class FeatureCatalog {
public:
    explicit FeatureCatalog(FeatureModuleList modules);
    FeatureCatalog(FeatureCatalog&&) = default;
    FeatureCatalog& operator=(FeatureCatalog&&) = delete;
    ~FeatureCatalog();

    const FeatureModuleList& modules() const { return modules_; }

    // The keys and defaults the features declared, without repeats.
    QVariantMap defaultValues() const { return defaultValues_; }
    QList<NotchContentPriority::Row> priorityRows() const { return priorityRows_; }
    QList<ModuleID> smartModules() const { return smartModules_; }
    QStringList qmlModules() const;
    // The section pages, then the sub-pages, each in the modules' order.
    QList<FeatureSettingsPage> settingsPages() const;
    // The home pages the features fill, in the modules' order.
    QList<FeatureHomePage> homePages() const;

    // Joins the features' keys to the defaults table and their rows to the
    // priority table; what the shared tables already hold is reported too.
    void installTables();
    // One line per declaration that was left out.
    const QStringList& problems() const { return problems_; }

private:
    void collectDefaults(const FeatureModule& module);
    void collectPriorityRows(const FeatureModule& module);
    void collectSmartModule(const FeatureModule& module);

    FeatureModuleList modules_;
    QVariantMap defaultValues_;
    QList<NotchContentPriority::Row> priorityRows_;
    QList<ModuleID> smartModules_;
    QStringList problems_;
};

} // namespace larkspire
