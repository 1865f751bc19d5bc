#include "Core/Settings/SettingsViewModel.h"

#include "Core/Settings/GeneralSettingsStorage.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

const QString durationScaleKey = QStringLiteral("settings.temporary.durationScale");

} // namespace

SettingsViewModel::SettingsViewModel(UserDefaults& defaults, const SettingsServices& services)
    : defaults_(defaults), application_(defaults, services), mediaAndFiles_(defaults), connectivity_(defaults)
{
    // The connections end with the stores or with this object.
    for (SettingsStoreBase* store : stores()) {
        connect(store, &SettingsStoreBase::objectWillChange, this, &SettingsViewModel::objectWillChange);
    }
}

std::vector<SettingsStoreBase*> SettingsViewModel::stores()
{
    return {&application_, &mediaAndFiles_, &connectivity_};
}

double SettingsViewModel::temporaryActivityDurationScale() const
{
    // A stored NaN or infinity is no usable number: the table's value applies.
    const std::optional<double> stored = StoredSettingValue<double>::accept(defaults_.value(durationScaleKey));
    const std::optional<double> table
        = StoredSettingValue<double>::accept(GeneralSettingsStorage::defaultValues().value(durationScaleKey));
    const double scale = stored.value_or(table.value_or(1.0));
    return scale > 0 ? scale : 0.0;
}

void SettingsViewModel::reset(ResetGroup group)
{
    MediaAndFilesSettingsStore& media = mediaAndFiles_;
    switch (group) {
    case ResetGroup::general:
        application_.resetGeneral();
        break;
    case ResetGroup::notch:
        application_.resetNotch();
        break;
    case ResetGroup::nowPlaying:
        media.resetNowPlaying();
        break;
    case ResetGroup::downloads:
        media.isDownloadsLiveActivityEnabled.set(
            SettingsStoreBase::defaultBool(media.isDownloadsLiveActivityEnabled.key()));
        media.downloadsProgressIndicatorStyle.set(DownloadProgressIndicatorStyle::percent);
        break;
    case ResetGroup::drop:
        media.resetDragAndDrop();
        break;
    case ResetGroup::timer:
        media.isTimerLiveActivityEnabled.set(SettingsStoreBase::defaultBool(media.isTimerLiveActivityEnabled.key()));
        media.isTimerSoundEnabled.set(SettingsStoreBase::defaultBool(media.isTimerSoundEnabled.key()));
        media.timerSound.set(TimerSound::radar);
        break;
    case ResetGroup::codingAgents:
        media.isCodingAgentsLiveActivityEnabled.set(
            SettingsStoreBase::defaultBool(media.isCodingAgentsLiveActivityEnabled.key()));
        media.isCodingAgentsFinishedAlertEnabled.set(
            SettingsStoreBase::defaultBool(media.isCodingAgentsFinishedAlertEnabled.key()));
        break;
    case ResetGroup::meetings:
        media.isMeetingsLiveActivityEnabled.set(
            SettingsStoreBase::defaultBool(media.isMeetingsLiveActivityEnabled.key()));
        media.isMeetingsOtherAppsEnabled.set(SettingsStoreBase::defaultBool(media.isMeetingsOtherAppsEnabled.key()));
        break;
    case ResetGroup::focus:
        connectivity_.resetFocus();
        break;
    case ResetGroup::bluetooth:
        connectivity_.resetBluetooth();
        break;
    case ResetGroup::wifi:
        connectivity_.resetWifi();
        break;
    case ResetGroup::vpn:
        connectivity_.resetVpn();
        break;
    // Groups of the stores that join with their subsystems: each adds its reset here.
    case ResetGroup::homePage:
    case ResetGroup::battery:
    case ResetGroup::hud:
    case ResetGroup::lockScreen:
    case ResetGroup::screenRecording:
    case ResetGroup::calendar:
    case ResetGroup::notifications:
    case ResetGroup::smart:
    case ResetGroup::shortcuts:
        break;
    }
}

} // namespace larkspire
