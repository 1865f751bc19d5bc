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
// group's reset in installSharedResets(). The constructor relays every store
// listed in stores(). A feature's own store lives in its folder and hands its
// group's reset in through setReset().

#include "Core/FeatureServices/OpenIdentity.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Core/Settings/SettingsServices.h"

#include <QObject>

#include <QList>

#include <functional>
#include <vector>

namespace larkspire {

class SettingsViewModel : public QObject {
    Q_OBJECT
public:
    // A group of settings that the settings window resets. The shared groups
    // are named here; a feature with settings of its own declares its group.
    class ResetGroup : public OpenIdentity<ResetGroup> {
    public:
        using OpenIdentity::OpenIdentity;

        static const ResetGroup general;
        static const ResetGroup notch;
        static const ResetGroup homePage;
        static const ResetGroup nowPlaying;
        static const ResetGroup downloads;
        static const ResetGroup drop;
        static const ResetGroup timer;
        static const ResetGroup codingAgents;
        static const ResetGroup meetings;
        static const ResetGroup focus;
        static const ResetGroup bluetooth;
        static const ResetGroup wifi;
        static const ResetGroup vpn;
        static const ResetGroup battery;
        static const ResetGroup hud;
        static const ResetGroup lockScreen;
        static const ResetGroup screenRecording;
        static const ResetGroup calendar;
        static const ResetGroup notifications;
        static const ResetGroup smart;
        static const ResetGroup shortcuts;
    };

    SettingsViewModel(UserDefaults& defaults, const SettingsServices& services);

    UserDefaults& defaults() const { return defaults_; }

    // Stores; later subsystems add theirs here.
    ApplicationSettingsStore& application() { return application_; }
    HomePageSettingsStore& homePage() { return homePage_; }
    MediaAndFilesSettingsStore& mediaAndFiles() { return mediaAndFiles_; }
    ConnectivitySettingsStore& connectivity() { return connectivity_; }

    // The factor applied to every temporary notice's duration
    // ("settings.temporary.durationScale", 1 by default, 0 when not above 0).
    double temporaryActivityDurationScale() const;

    // Restores a group from the defaults table through the settings' setters,
    // so each restored value is sanitised, announced and published. An
    // unknown group, or one whose store is not built yet, restores nothing.
    void reset(const ResetGroup& group);
    // Every group in the reset order: the shared groups in their order, then
    // the groups the features added, in the order they were added.
    QList<ResetGroup> resetGroups() const;
    // A feature's reset of its group: a shared group keeps its place in the
    // order, a new group joins at the end. A second reset of a group replaces the first.
    void setReset(const ResetGroup& group, std::function<void()> reset);

    // The application store's notch settings.
    const NotchSettingsProviding& notchSettings() const { return application_.notchSettings(); }

Q_SIGNALS:
    void objectWillChange();

private:
    struct GroupReset {
        ResetGroup group;
        std::function<void()> reset;
    };

    std::vector<SettingsStoreBase*> stores();
    void installSharedResets();

    UserDefaults& defaults_;
    // Stores in creation order; later subsystems insert theirs at their place in that order.
    ApplicationSettingsStore application_;
    HomePageSettingsStore homePage_;
    MediaAndFilesSettingsStore mediaAndFiles_;
    ConnectivitySettingsStore connectivity_;
    std::vector<GroupReset> resets_;
};

inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::general {QStringLiteral("general")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::notch {QStringLiteral("notch")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::homePage {QStringLiteral("homePage")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::nowPlaying {QStringLiteral("nowPlaying")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::downloads {QStringLiteral("downloads")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::drop {QStringLiteral("drop")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::timer {QStringLiteral("timer")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::codingAgents {QStringLiteral("codingAgents")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::meetings {QStringLiteral("meetings")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::focus {QStringLiteral("focus")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::bluetooth {QStringLiteral("bluetooth")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::wifi {QStringLiteral("wifi")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::vpn {QStringLiteral("vpn")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::battery {QStringLiteral("battery")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::hud {QStringLiteral("hud")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::lockScreen {QStringLiteral("lockScreen")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::screenRecording {
    QStringLiteral("screenRecording")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::calendar {QStringLiteral("calendar")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::notifications {
    QStringLiteral("notifications")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::smart {QStringLiteral("smart")};
inline const SettingsViewModel::ResetGroup SettingsViewModel::ResetGroup::shortcuts {QStringLiteral("shortcuts")};

} // namespace larkspire
