/*
 * Turns a section or sub-page into a list of reset steps, runs them and then has the settings
 * saved. Sections always go through a reset group of the settings view model, while sub-pages try
 * the feature groups given at construction first and then a fixed switch. Both ways end in run(),
 * which gathers failures into the one line that is returned.
 */
#include "App/Settings/SettingsReset.h"

#include "App/Settings/SettingsSectionCatalog.h"
#include "Core/Settings/SettingsStoreBase.h"

#include <exception>

namespace larkspire {

// Only a reference to the settings is kept, so they must outlive this object. saveWrites must hold
// a callable, because run() calls it without checking.
SettingsReset::SettingsReset(SettingsViewModel& settings, std::function<bool()> saveWrites,
    QHash<SettingsSubPage, SettingsViewModel::ResetGroup> featureSubPageGroups)
    : settings_(settings), saveWrites_(std::move(saveWrites)), featureSubPageGroups_(std::move(featureSubPageGroups))
{
}

// Lists the exceptions only, so any page not named here offers a reset.
bool SettingsReset::offersReset(SettingsSubPage page)
{
    switch (page) {
    case SettingsSubPage::system:
    case SettingsSubPage::permissions:
    case SettingsSubPage::softwareUpdate:
    case SettingsSubPage::support:
    case SettingsSubPage::about:
        return false;
    default:
        return true;
    }
}

QString SettingsReset::resetSection(SettingsSection section)
{
    const std::optional<SettingsViewModel::ResetGroup> group
        = SettingsSectionCatalog::sectionDescriptor(section).resetGroup;
    // A section without a reset group returns before run(), so nothing is saved and the empty
    // result reads as success.
    if (!group) {
        return {};
    }
    return run({[this, group = *group] { settings_.reset(group); }});
}

QString SettingsReset::resetSubPage(SettingsSubPage page)
{
    return run(subPageSteps(page));
}

// The steps hold references to the stores or to this object, so they must run while both exist;
// run() does so at once.
QList<SettingsReset::Step> SettingsReset::subPageSteps(SettingsSubPage page)
{
    // A group declared by a feature wins over the switch below, even for a page the switch also
    // names.
    if (const auto feature = featureSubPageGroups_.constFind(page); feature != featureSubPageGroups_.constEnd()) {
        return {[this, group = *feature] { settings_.reset(group); }};
    }
    ApplicationSettingsStore& application = settings_.application();
    MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    switch (page) {
    case SettingsSubPage::appearance:
        return {[&application] { application.resetAppearance(); }};
    case SettingsSubPage::notch:
        return {[&application] { application.resetNotch(); }};
    case SettingsSubPage::language:
        return {[&application] {
            // The default is read as its stored string. A default of "en" sets English; anything
            // else, such as "de", sets the system language.
            const bool isEnglish
                = SettingsStoreBase::defaultString(application.appLanguage.key()) == QLatin1String("en");
            application.appLanguage.set(isEnglish ? LarkspireLanguage::english : LarkspireLanguage::system);
        }};
    case SettingsSubPage::activityPriorities:
        return {[&application] { application.notchContentPriorityOverrides.set({}); }};
    case SettingsSubPage::notchDisplay:
        return {[&application] { application.resetDisplay(); }};
    case SettingsSubPage::notchAnimation:
        return {[&application] {
            // A default string that names no preset falls back to balanced.
            application.notchAnimationPreset.set(fromRawValue<NotchAnimationPreset>(
                SettingsStoreBase::defaultString(application.notchAnimationPreset.key()))
                    .value_or(NotchAnimationPreset::balanced));
        }};
    case SettingsSubPage::gestures:
        return {[&application] { application.resetGestures(); }};
    case SettingsSubPage::fileTray:
        return {[&media] { media.resetFileTray(); }};
    case SettingsSubPage::fileConverter:
        return {[&media] { media.resetFileConverter(); }};
    case SettingsSubPage::timer:
        return {[this] { settings_.reset(SettingsViewModel::ResetGroup::timer); }};
    case SettingsSubPage::homePagePages:
        return {[this] { settings_.reset(SettingsViewModel::ResetGroup::homePage); }};
    default:
        // The other sub-pages belong to features, which declare their groups.
        return {};
    }
}

QString SettingsReset::run(const QList<Step>& steps)
{
    QStringList failures;
    for (const Step& step : steps) {
        // Each step has its own try, so one that throws does not stop those after it. Only
        // std::exception is caught; anything else leaves run() before the save.
        try {
            step();
        } catch (const std::exception& failure) {
            failures.append(QString::fromUtf8(failure.what()));
        }
    }
    // Saving comes last so that it covers every step that worked, and it also happens when the
    // list of steps is empty.
    if (!saveWrites_()) {
        failures.append(QStringLiteral("the settings file could not be written"));
    }
    if (failures.isEmpty()) {
        return {};
    }
    // With one failed step "no access" and a failed save this gives "Some settings were not reset:
    // no access; the settings file could not be written."
    return QStringLiteral("Some settings were not reset: %1.").arg(failures.join(QStringLiteral("; ")));
}

} // namespace larkspire
