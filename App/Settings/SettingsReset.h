#pragma once

// Puts a section or a sub-page of the settings window back to its defaults.
// A section resets its catalogue's reset group through the settings view
// model; a sub-page resets the settings it shows: the notch and application
// sub-pages and the file and timer sub-pages through their stores, a
// feature's sub-page through the reset group its page declares. The pages of
// the General hub that hold no settings (System, Permissions, Software Update,
// Support, About) offer no reset.
//
// Each step runs even when an earlier one failed; then the written settings
// are saved at once. What failed is returned as one line for the page's
// caption; an empty line means everything was reset and saved. Main thread only.

#include "App/Settings/SettingsPlace.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SettingsReset {
public:
    // `saveWrites` writes the settings now and says whether that worked.
    SettingsReset(SettingsViewModel& settings, std::function<bool()> saveWrites,
        QHash<SettingsSubPage, SettingsViewModel::ResetGroup> featureSubPageGroups = {});

    static bool offersReset(SettingsSubPage page);

    QString resetSection(SettingsSection section);
    QString resetSubPage(SettingsSubPage page);

private:
    using Step = std::function<void()>;
    QList<Step> subPageSteps(SettingsSubPage page);
    QString run(const QList<Step>& steps);

    SettingsViewModel& settings_;
    std::function<bool()> saveWrites_;
    QHash<SettingsSubPage, SettingsViewModel::ResetGroup> featureSubPageGroups_;
};

} // namespace larkspire
