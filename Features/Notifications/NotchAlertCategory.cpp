/*
 * Holds two fixed tables, each built on first use: the list of categories and the lookup from a
 * module to its category.
 */
#include "NotchAlertCategory.h"

#include <QHash>

namespace larkspire {

const std::array<NotchAlertCategory, 6>& allAlertCategories()
{
    // The array's size is deduced from this list and must match the 6 of the return type, so a
    // seventh entry does not compile until both change.
    static const std::array categories {NotchAlertCategory::battery, NotchAlertCategory::clipboard,
        NotchAlertCategory::shelf, NotchAlertCategory::timers, NotchAlertCategory::calendar,
        NotchAlertCategory::information};
    return categories;
}

std::optional<NotchAlertCategory> alertCategory(const ModuleID& module)
{
    static const QHash<ModuleID, NotchAlertCategory> categories {
        {ModuleID::clipboard, NotchAlertCategory::clipboard},
        {ModuleID::secretGuard, NotchAlertCategory::clipboard},
        {ModuleID::timer, NotchAlertCategory::timers},
        {ModuleID::reminders, NotchAlertCategory::timers},
        {ModuleID::battery, NotchAlertCategory::battery},
        {ModuleID::storage, NotchAlertCategory::shelf},
        {ModuleID::revenue, NotchAlertCategory::information},
        {ModuleID::traffic, NotchAlertCategory::information},
        {ModuleID::aiUsage, NotchAlertCategory::information},
        {ModuleID::weather, NotchAlertCategory::information},
        {ModuleID::calendar, NotchAlertCategory::calendar},
    };
    // Several modules share a category: timer and reminders both give timers. A module absent from
    // the table gives none.
    const auto found = categories.constFind(module);
    return found == categories.constEnd() ? std::nullopt : std::optional(*found);
}

} // namespace larkspire
