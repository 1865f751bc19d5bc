/*
 * Joins the settings stores into one object that relays their change signals, computes the scale
 * of temporary notices and runs group resets. The constructor builds the stores first, then
 * connects them and fills the list of resets, whose functions refer to those stores. Resetting a
 * group finds its entry and runs the function; settings assigned through their setters announce
 * themselves, and the relay passes that on.
 */
#include "Core/Settings/SettingsViewModel.h"

#include "Core/Settings/GeneralSettingsStorage.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

const QString durationScaleKey = QStringLiteral("settings.temporary.durationScale");

} // namespace

SettingsViewModel::SettingsViewModel(UserDefaults& defaults, const SettingsServices& services)
    : defaults_(defaults),
      application_(defaults, services),
      homePage_(defaults),
      mediaAndFiles_(defaults),
      connectivity_(defaults)
{
    // The connections end with the stores or with this object.
    for (SettingsStoreBase* store : stores()) {
        connect(store, &SettingsStoreBase::objectWillChange, this, &SettingsViewModel::objectWillChange);
    }
    installSharedResets();
}

std::vector<SettingsStoreBase*> SettingsViewModel::stores()
{
    return {&application_, &homePage_, &mediaAndFiles_, &connectivity_};
}

double SettingsViewModel::temporaryActivityDurationScale() const
{
    // A stored NaN or infinity is no usable number: the table's value applies.
    const std::optional<double> stored = StoredSettingValue<double>::accept(defaults_.value(durationScaleKey));
    const std::optional<double> table
        = StoredSettingValue<double>::accept(GeneralSettingsStorage::defaultValues().value(durationScaleKey));
    // A stored 0.5 gives 0.5, and a stored -2 gives 0, not the table's value. A stored string is
    // refused, so the table answers, and 1.0 stands in when the table has no number either.
    const double scale = stored.value_or(table.value_or(1.0));
    return scale > 0 ? scale : 0.0;
}

void SettingsViewModel::installSharedResets()
{
    // The lambdas below capture this reference by reference, which binds to the member and not to
    // the local name, so they stay valid after the method returns.
    MediaAndFilesSettingsStore& media = mediaAndFiles_;
    // Takes the value from the defaults table, not from the setting's own fallback, so each key
    // passed here needs a Boolean entry there; without one the setting becomes false.
    const auto restore
        = [](StoredDefault<bool>& setting) { setting.set(SettingsStoreBase::defaultBool(setting.key())); };
    // Groups of the stores that join with their subsystems have no reset yet: each sets its own.
    const auto notBuiltYet = [] { };
    // The assignment discards earlier entries, so it must run before a feature calls setReset().
    // The order of the rows is the order resetGroups() reports.
    resets_ = {
        {ResetGroup::general, [this] { application_.resetGeneral(); }},
        {ResetGroup::notch, [this] { application_.resetNotch(); }},
        {ResetGroup::homePage, [this] { homePage_.resetHomePage(); }},
        {ResetGroup::nowPlaying, [&media] { media.resetNowPlaying(); }},
        {ResetGroup::downloads,
            [&media, restore] {
                restore(media.isDownloadsLiveActivityEnabled);
                // Not a Boolean, so restore cannot take it: the value is written out here and does
                // not follow the table.
                media.downloadsProgressIndicatorStyle.set(DownloadProgressIndicatorStyle::percent);
            }},
        {ResetGroup::drop, [&media] { media.resetDragAndDrop(); }},
        {ResetGroup::timer,
            [&media, restore] {
                restore(media.isTimerLiveActivityEnabled);
                restore(media.isTimerSoundEnabled);
                media.timerSound.set(TimerSound::radar);
            }},
        {ResetGroup::codingAgents,
            [&media, restore] {
                restore(media.isCodingAgentsLiveActivityEnabled);
                restore(media.isCodingAgentsFinishedAlertEnabled);
            }},
        {ResetGroup::meetings,
            [&media, restore] {
                restore(media.isMeetingsLiveActivityEnabled);
                restore(media.isMeetingsOtherAppsEnabled);
            }},
        {ResetGroup::focus, [this] { connectivity_.resetFocus(); }},
        {ResetGroup::bluetooth, [this] { connectivity_.resetBluetooth(); }},
        {ResetGroup::wifi, [this] { connectivity_.resetWifi(); }},
        {ResetGroup::vpn, [this] { connectivity_.resetVpn(); }},
        {ResetGroup::battery, notBuiltYet},
        {ResetGroup::hud, notBuiltYet},
        {ResetGroup::lockScreen, notBuiltYet},
        {ResetGroup::screenRecording, notBuiltYet},
        {ResetGroup::calendar, notBuiltYet},
        {ResetGroup::notifications, notBuiltYet},
        {ResetGroup::smart, notBuiltYet},
        {ResetGroup::shortcuts, notBuiltYet},
    };
}

void SettingsViewModel::reset(const ResetGroup& group)
{
    for (const GroupReset& entry : resets_) {
        if (entry.group == group) {
            // The function must not call setReset(): replacing this entry or growing the vector
            // could destroy the function while it runs.
            entry.reset();
            return;
        }
    }
}

QList<SettingsViewModel::ResetGroup> SettingsViewModel::resetGroups() const
{
    QList<ResetGroup> groups;
    for (const GroupReset& entry : resets_) {
        groups.append(entry.group);
    }
    return groups;
}

void SettingsViewModel::setReset(const ResetGroup& group, std::function<void()> reset)
{
    for (GroupReset& entry : resets_) {
        if (entry.group == group) {
            // Must not be empty, since reset() calls it unchecked.
            entry.reset = std::move(reset);
            return;
        }
    }
    resets_.push_back({group, std::move(reset)});
}

} // namespace larkspire
