/*
 * Gathers what the feature modules declare and merges it into shared tables. The constructor asks
 * each module once for its defaults, priority rows and Smart module and keeps the results, while
 * the QML modules, settings pages and home pages are asked for anew at every call. Conflicts do
 * not stop anything: they add a line to the problem list, which installTables() extends with
 * clashes against the shared tables.
 */
#include "Core/FeatureServices/FeatureCatalog.h"

#include "Core/Settings/GeneralSettingsStorage.h"

#include <algorithm>

namespace larkspire {

FeatureCatalog::FeatureCatalog(FeatureModuleList modules) : modules_(std::move(modules))
{
    // List order decides conflicts: the first module to declare a key, row or Smart module keeps
    // it, and the later one is named in the problem.
    for (const auto& module : modules_) {
        collectDefaults(*module);
        collectPriorityRows(*module);
        collectSmartModule(*module);
    }
}

FeatureCatalog::~FeatureCatalog()
{
    // Removes modules explicitly from the back, since a container's own destructor need not
    // destroy its elements in that order.
    while (!modules_.empty()) {
        modules_.pop_back();
    }
}

void FeatureCatalog::collectDefaults(const FeatureModule& module)
{
    const QVariantMap declared = module.defaultValues();
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        if (defaultValues_.contains(it.key())) {
            problems_.append(
                module.name() + QStringLiteral(": the key ") + it.key() + QStringLiteral(" is declared twice"));
        } else {
            defaultValues_.insert(it.key(), it.value());
        }
    }
}

void FeatureCatalog::collectPriorityRows(const FeatureModule& module)
{
    for (const NotchContentPriority::Row& row : module.priorityRows()) {
        const bool held = std::any_of(priorityRows_.cbegin(), priorityRows_.cend(),
            [&row](const NotchContentPriority::Row& other) { return other.key == row.key; });
        if (held) {
            problems_.append(module.name() + QStringLiteral(": the priority row ") + rawValue(row.key)
                + QStringLiteral(" is declared twice"));
        } else {
            priorityRows_.append(row);
        }
    }
}

void FeatureCatalog::collectSmartModule(const FeatureModule& module)
{
    const std::optional<ModuleID> smart = module.smartModule();
    if (!smart) {
        return;
    }
    if (smartModules_.contains(*smart)) {
        problems_.append(module.name() + QStringLiteral(": the Smart module ") + rawValue(*smart)
            + QStringLiteral(" is declared twice"));
    } else {
        smartModules_.append(*smart);
    }
}

QStringList FeatureCatalog::qmlModules() const
{
    QStringList uris;
    for (const auto& module : modules_) {
        if (const QString uri = module->qmlModule(); !uri.isEmpty()) {
            uris.append(uri);
        }
    }
    return uris;
}

QList<FeatureSettingsPage> FeatureCatalog::settingsPages() const
{
    QList<FeatureSettingsPage> pages;
    for (const auto& module : modules_) {
        if (std::optional<FeatureSettingsPage> page = module->settingsPage()) {
            pages.append(std::move(*page));
        }
    }
    // A second pass keeps sub-pages behind all section pages: modules A and B with pages a, b and
    // sub-pages a1, b1 give a, b, a1, b1.
    for (const auto& module : modules_) {
        pages.append(module->settingsSubPages());
    }
    return pages;
}

QList<FeatureHomePage> FeatureCatalog::homePages() const
{
    QList<FeatureHomePage> pages;
    for (const auto& module : modules_) {
        pages.append(module->homePages());
    }
    return pages;
}

void FeatureCatalog::installTables()
{
    // The call returns the keys that clashed, and each becomes a problem line without a module
    // name, because the merged map no longer records who declared it.
    for (const QString& key : GeneralSettingsStorage::setFeatureDefaults(defaultValues_)) {
        problems_.append(QStringLiteral("the key ") + key + QStringLiteral(" is already in the shared table"));
    }
    for (const NotchContentPriority::Key& key : NotchContentPriority::setFeatureRows(priorityRows_)) {
        problems_.append(
            QStringLiteral("the priority row ") + rawValue(key) + QStringLiteral(" is already in the shared table"));
    }
}

} // namespace larkspire
