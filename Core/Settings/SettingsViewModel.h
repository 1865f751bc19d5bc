#pragma once

// The one object through which the rest of the program reaches the settings.
// It owns the settings stores, all over the same user defaults, and relays
// each store's change announcement as its own objectWillChange() (before the
// value is written), so one observer of the view model sees every change.
// It also answers what spans stores: the temporary-notice duration scale, the
// reset of a settings group, and the notch settings. Main thread only.
//
// Stores of later subsystems join in three places, each marked below: a
// member in the creation order (application first, then home pages, media
// and files, connectivity, battery, HUD, lock screen, screen recording,
// calendar, notifications, Smart, keyboard shortcuts), its accessor, and its
// cases in reset(). The constructor relays every store listed in stores().

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Core/Settings/SettingsServices.h"

#include <QObject>

#include <array>
#include <vector>

namespace larkspire {

class SettingsViewModel : public QObject {
    Q_OBJECT
public:
    // The settings groups that the settings window resets, in case order.
    enum class ResetGroup {
        general,
        notch,
        homePage,
        nowPlaying,
        downloads,
        drop,
        timer,
        codingAgents,
        meetings,
        focus,
        bluetooth,
        wifi,
        vpn,
        battery,
        hud,
        lockScreen,
        screenRecording,
        calendar,
        notifications,
        smart,
        shortcuts,
    };
    static constexpr std::array allResetGroups {ResetGroup::general, ResetGroup::notch, ResetGroup::homePage,
        ResetGroup::nowPlaying, ResetGroup::downloads, ResetGroup::drop, ResetGroup::timer, ResetGroup::codingAgents,
        ResetGroup::meetings, ResetGroup::focus, ResetGroup::bluetooth, ResetGroup::wifi, ResetGroup::vpn,
        ResetGroup::battery, ResetGroup::hud, ResetGroup::lockScreen, ResetGroup::screenRecording, ResetGroup::calendar,
        ResetGroup::notifications, ResetGroup::smart, ResetGroup::shortcuts};

    SettingsViewModel(UserDefaults& defaults, const SettingsServices& services);

    UserDefaults& defaults() const { return defaults_; }

    // Stores; later subsystems add theirs here.
    ApplicationSettingsStore& application() { return application_; }
    MediaAndFilesSettingsStore& mediaAndFiles() { return mediaAndFiles_; }
    ConnectivitySettingsStore& connectivity() { return connectivity_; }

    // The factor applied to every temporary notice's duration
    // ("settings.temporary.durationScale", 1 by default, 0 when not above 0).
    double temporaryActivityDurationScale() const;

    // Restores a group from the defaults table through the settings' setters,
    // so each restored value is sanitised, announced and published.
    void reset(ResetGroup group);

    // The application store's notch settings.
    const NotchSettingsProviding& notchSettings() const { return application_.notchSettings(); }

Q_SIGNALS:
    void objectWillChange();

private:
    std::vector<SettingsStoreBase*> stores();

    UserDefaults& defaults_;
    // Stores in creation order; later subsystems insert theirs at their place in that order.
    ApplicationSettingsStore application_;
    MediaAndFilesSettingsStore mediaAndFiles_;
    ConnectivitySettingsStore connectivity_;
};

} // namespace larkspire
