/*
 * Keeps one optional call and brings it up to date from each device state. The monitor's callback
 * leads to receive(), which picks the app, compares the resulting call with the present one and
 * signals only a difference. Muting goes the other way: toggleMute() writes to the devices,
 * remembers which ones it silenced and has the monitor read again, which can lead back into
 * receive(). The remembered set is used up when the call ends.
 */
#include "MeetingsViewModel.h"

#include "MeetingAppCatalog.h"
#include "MeetingMonitor.h"

#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace larkspire {

MeetingsViewModel::MeetingsViewModel(Services services, QObject* parent)
    : QObject(parent),
      monitor_(services.monitor),
      now_(std::move(services.now)),
      setMuted_(std::move(services.setMuted)),
      applications_(services.applications),
      windows_(services.windows)
{
    if (monitor_) {
        // The monitor may outlive this view model and keeps the callback, so the guard turns later
        // reports into nothing.
        monitor_->onChange = [guard = QPointer<MeetingsViewModel>(this)](const MeetingDeviceState& state) {
            if (guard) {
                guard->receive(state);
            }
        };
    }
}

void MeetingsViewModel::receive(const MeetingDeviceState& state)
{
    const bool hadCall = call_.has_value();
    const auto primary = MeetingAppCatalog::primary(state.microphoneApps(), includesOtherApps_());
    if (!primary) {
        callProcesses_.clear();
        // The call is cleared before its microphones are unmuted and before the signal, so whoever
        // reads the view model from then on sees no call.
        if (hadCall) {
            call_.reset();
            restoreMicrophones();
            Q_EMIT callChanged();
        }
    } else {
        const QList<quint32> microphones = state.microphones(*primary);
        // True only when the set holds each of the call's microphones: with 3 and 5 in use, a set
        // of 3 alone gives false. The empty list is excluded because all_of would answer true for
        // it.
        const auto allIn = [&microphones](const QSet<quint32>& set) {
            return !microphones.isEmpty()
                && std::all_of(microphones.begin(), microphones.end(), [&set](quint32 id) { return set.contains(id); });
        };
        // The start time is carried over while there is a call, even if another app becomes the
        // primary one. A call begun at 1000 still counts from 1000 after such a change, and no
        // start or end is announced.
        const Call next {.app = *primary,
            .startedAt = call_ ? call_->startedAt : now_(),
            .isCameraOn = state.isCameraOn && !isOwnCameraOn_(),
            .isMicrophoneMuted = allIn(state.mutedMicrophones),
            .microphones = microphones};
        // Kept outside Call, so a change of processes alone does not signal callChanged.
        callProcesses_ = state.processIds(*primary);
        if (call_ != next) {
            call_ = next;
            Q_EMIT callChanged();
        }
        setCanMute(allIn(state.mutableMicrophones));
    }
    // Sent last, so that receivers find the call, and its mute state, already settled.
    if (hadCall != call_.has_value()) {
        event.send(call_ ? MeetingEvent::started : MeetingEvent::stopped);
    }
}

void MeetingsViewModel::startMonitoring()
{
    if (monitor_) {
        monitor_->start();
    }
}

void MeetingsViewModel::stopMonitor()
{
    if (monitor_) {
        monitor_->stop();
    }
}

void MeetingsViewModel::rejudgeLastDeviceState()
{
    // Repeats the last state through receive(), because the answers of the two providers, other
    // apps and own camera, can change without any new device state.
    if (monitor_) {
        receive(monitor_->state());
    }
}

void MeetingsViewModel::setCanMute(bool canMute)
{
    if (canMute_ != canMute) {
        canMute_ = canMute;
        Q_EMIT canMuteChanged();
    }
}

void MeetingsViewModel::restoreMicrophones()
{
    for (const quint32 device : std::as_const(mutedByUs_)) {
        setMuted_(false, device);
    }
    mutedByUs_.clear();
}

void MeetingsViewModel::toggleMute()
{
    if (!call_ || call_->microphones.isEmpty()) {
        return;
    }
    // The call counts as muted only when all its microphones are. With 3 muted and 5 open the
    // target is therefore to mute, and only 5 is touched.
    const bool target = !call_->isMicrophoneMuted;
    bool succeeded = true;
    for (const quint32 device : call_->microphones) {
        // Also true for a microphone muted here earlier. Skipping it leaves mutedByUs_ as it is:
        // one muted by others is not added, so it stays muted after the call, and one of ours is
        // still unmuted then.
        const bool isMutedElsewhere = monitor_ && monitor_->state().mutedMicrophones.contains(device);
        if (isMutedElsewhere && target) {
            continue;
        }
        // Tests whether there is a result, not its value: a successful unmute returns an optional
        // holding false.
        if (!setMuted_(target, device)) {
            succeeded = false;
            continue;
        }
        if (target && !isMutedElsewhere) {
            mutedByUs_.insert(device);
        } else {
            mutedByUs_.remove(device);
        }
    }
    // Shown at once only if no device failed; after a partial failure the flag is left to what the
    // monitor reads next.
    if (succeeded && call_) {
        call_->isMicrophoneMuted = target;
        Q_EMIT callChanged();
    }
    if (monitor_) {
        monitor_->refresh();
    }
    // After the reading, so that the button stays unavailable until a later one.
    if (!succeeded) {
        setCanMute(false);
    }
}

bool MeetingsViewModel::showCall()
{
    // Tries the processes in order and stops at the first whose window could be activated.
    for (const qint64 processId : std::as_const(callProcesses_)) {
        if (windows_.activateWindowOf(processId)) {
            return true;
        }
    }
    return false;
}

QString MeetingsViewModel::appIconSource() const
{
    if (!call_) {
        return {};
    }
    const QString& identifier = call_->app.bundleIdentifier;
    // An empty source is cached too, so an app without a desktop entry is looked up once and not
    // at each reading of the property.
    if (const auto cached = iconSources_.constFind(identifier); cached != iconSources_.cend()) {
        return *cached;
    }
    QString source;
    for (const QString& id : MeetingAppCatalog::desktopFileIds(call_->app)) {
        if (const auto application = applications_.find(id)) {
            source = ThemeIconImageProvider::imageSource(application->iconName);
            break;
        }
    }
    iconSources_.insert(identifier, source);
    return source;
}

QString MeetingsViewModel::accessibilityText() const
{
    if (!call_) {
        return {};
    }
    return call_->app.name + QStringLiteral(", ")
        + (call_->isMicrophoneMuted ? QStringLiteral("microphone muted") : QStringLiteral("microphone on"));
}

QString MeetingsViewModel::formatDuration(double seconds)
{
    // Ten thousand hours is beyond any call; beyond it no integer cast is safe to trust.
    if (!std::isfinite(seconds) || seconds >= 3600.0 * 10000) {
        return QStringLiteral("--:--");
    }
    // Fractions are cut off, not rounded: 59.9 gives 0:59. 3725 gives 1:02:05, and a start
    // slightly in the future, say -5, gives 0:00.
    const qint64 whole = static_cast<qint64>(seconds);
    const qint64 t = std::max<qint64>(whole, 0);
    if (whole >= 3600) {
        return QString::asprintf("%lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
    }
    return QString::asprintf("%lld:%02lld", t / 60, t % 60);
}

} // namespace larkspire
