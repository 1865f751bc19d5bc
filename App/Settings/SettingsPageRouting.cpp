/*
 * Turns a section or sub-page into a page URL and the properties to create the page with. The
 * constructor indexes the feature pages by place name, and lookups use a place's raw value as the
 * key. The window's own pages and the notch's are chosen in code before that index is asked, so a
 * feature page that claims one of those places is not shown. A place the index does not hold gets
 * the placeholder page with its title.
 */
#include "App/Settings/SettingsPageRouting.h"

namespace larkspire {

namespace {

QUrl notchPage(const char* fileName)
{
    return QUrl(QStringLiteral("qrc:/Larkspire/NotchSettings/") + QLatin1String(fileName));
}

} // namespace

// The model pointers are copied without ownership, so both objects must outlive this one and the
// pages that receive them.
SettingsPageRouting::SettingsPageRouting(const QList<FeatureSettingsPage>& featurePages, Models models)
    : models_(models)
{
    for (const FeatureSettingsPage& page : featurePages) {
        // The first module to claim a place keeps it.
        if (const QString place = page.placeName(); !place.isEmpty() && !featurePages_.contains(place)) {
            featurePages_.insert(place, page);
        }
    }
}

QUrl SettingsPageRouting::windowPage(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/Larkspire/SettingsWindow/") + fileName);
}

SettingsPageContent SettingsPageRouting::sectionPage(
    SettingsSection section, const QString& title, bool isUpdateAvailable) const
{
    if (section == SettingsSection::general) {
        return {windowPage(QStringLiteral("GeneralSettingsPage.qml")),
            {{QStringLiteral("isUpdateAvailable"), isUpdateAvailable}}};
    }
    return featurePage(rawValue(section)).value_or(placeholder(title));
}

SettingsPageContent SettingsPageRouting::subPage(SettingsSubPage page, const QString& title) const
{
    const QVariantMap notch {{QStringLiteral("settings"), QVariant::fromValue(models_.notchSettings)}};
    switch (page) {
    case SettingsSubPage::notch:
        return {notchPage("NotchSettingsView.qml"), notch};
    case SettingsSubPage::activityPriorities:
        return {notchPage("ActivityPrioritiesSettingsView.qml"), notch};
    case SettingsSubPage::notchDisplay:
        return {notchPage("DisplaySettingsView.qml"), notch};
    case SettingsSubPage::notchAnimation:
        return {notchPage("AnimationSettingsView.qml"), notch};
    case SettingsSubPage::gestures:
        return {notchPage("GesturesSettingsView.qml"), notch};
    case SettingsSubPage::permissions:
        return {windowPage(QStringLiteral("PermissionsSettingsPage.qml")),
            {{QStringLiteral("controller"), QVariant::fromValue(models_.permissions)}}};
    // Sub-pages without a case above are looked up among the feature pages.
    default:
        return featurePage(rawValue(page)).value_or(placeholder(title));
    }
}

// The index mixes sections and sub-pages. A key that is no sub-page's raw value converts to
// nothing and is skipped, as is a page that declares no reset group.
QHash<SettingsSubPage, SettingsViewModel::ResetGroup> SettingsPageRouting::featureSubPageResetGroups() const
{
    QHash<SettingsSubPage, SettingsViewModel::ResetGroup> groups;
    for (auto entry = featurePages_.constBegin(); entry != featurePages_.constEnd(); ++entry) {
        const std::optional<SettingsSubPage> page = fromRawValue<SettingsSubPage>(entry.key());
        if (page && entry->resetGroup) {
            groups.insert(*page, *entry->resetGroup);
        }
    }
    return groups;
}

std::optional<SettingsPageContent> SettingsPageRouting::featurePage(const QString& place) const
{
    const auto found = featurePages_.constFind(place);
    if (found == featurePages_.constEnd()) {
        return std::nullopt;
    }
    // The function is optional, and it is called for each request, so the page gets the values of
    // that moment and not those of registration.
    QVariantMap properties = found->properties ? found->properties() : QVariantMap {};
    for (auto model = found->windowModels.constBegin(); model != found->windowModels.constEnd(); ++model) {
        // Inserted after the feature's own properties, so a window model replaces a feature
        // property of the same name.
        properties.insert(model.key(), QVariant::fromValue(windowModel(model.value())));
    }
    return SettingsPageContent {found->page, properties};
}

QObject* SettingsPageRouting::windowModel(SettingsWindowModel model) const
{
    switch (model) {
    case SettingsWindowModel::notchSettings:
        return models_.notchSettings;
    }
    // The switch has no default, so that compilers can warn about an enumerator without a case; a
    // value outside the cases ends here as null.
    return nullptr;
}

SettingsPageContent SettingsPageRouting::placeholder(const QString& title)
{
    return {windowPage(QStringLiteral("SettingsPlaceholderPage.qml")), {{QStringLiteral("title"), title}}};
}

} // namespace larkspire
