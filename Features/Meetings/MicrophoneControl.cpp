/*
 * Silences a microphone in one of two ways and keeps enough to reverse it, in memory by device id
 * and in the user defaults by device name. setMuted() picks the way, writes to the device and
 * records the change only once the device accepted it. Entries found in the defaults at
 * construction come from an earlier run; they wait in leftOver_ until their device is listed, or
 * until a new muting takes them over. Unmuting removes the stored entry again.
 */
#include "MicrophoneControl.h"

#include <algorithm>

namespace larkspire {

namespace {

// A level at or below this counts as silent and is not saved, since restoring it would leave the
// microphone silent.
constexpr double microphoneSilentLevel = 0.001;
// Stored in place of a level. Saved levels are above 0.001, so the sign alone tells the two kinds
// apart.
constexpr double restoredByMuteFlag = -1;

} // namespace

MicrophoneControl::MicrophoneControl(AudioInputDevices& devices, UserDefaults& defaults, QObject* parent)
    : QObject(parent), devices_(devices), defaults_(defaults), leftOver_(defaults.dictionaryValue(storeKey()))
{
    // Connected only if an earlier run left something; nothing is restored until the device list
    // next reports a change.
    if (!leftOver_.isEmpty()) {
        connect(&devices_, &AudioInputDevices::changed, this, [this] { restoreLeftOver(); });
    }
}

std::optional<AudioInputDevice> MicrophoneControl::find(quint32 device) const
{
    const QList<AudioInputDevice> all = devices_.devices();
    const auto found
        = std::find_if(all.begin(), all.end(), [device](const AudioInputDevice& entry) { return entry.id == device; });
    return found == all.end() ? std::nullopt : std::optional(*found);
}

std::optional<MicrophoneControl::Method> MicrophoneControl::method(quint32 device) const
{
    // Id 0 is taken as no device and is not looked up.
    const auto entry = device == 0 ? std::nullopt : find(device);
    if (!entry) {
        return std::nullopt;
    }
    if (entry->canSetMute) {
        return Method::mute;
    }
    if (entry->canSetLevel) {
        return Method::volume;
    }
    return std::nullopt;
}

std::optional<bool> MicrophoneControl::setMuted(bool muted, quint32 device)
{
    // Gone from the list, or its id now another device's after a server restart.
    if (const auto silenced = silenced_.constFind(device); !muted && silenced != silenced_.cend()) {
        // If id 7 was silenced under one name and now carries another, unmuting by id would change
        // the wrong microphone, so the stored name decides.
        const auto listed = find(device);
        if (!listed || listed->name != silenced->name) {
            return unmuteUnlisted(device);
        }
    }
    const auto how = method(device);
    if (!how) {
        return std::nullopt;
    }
    // A copy, so entry.level remains the level from before the writes below.
    const AudioInputDevice entry = *find(device);
    if (muted) {
        takeOverLeftOver(entry, *how);
    }
    if (*how == Method::mute) {
        if (!devices_.setMuted(device, muted)) {
            return std::nullopt;
        }
        if (muted) {
            silenced_.insert(device, {entry.name, *how});
            remember(entry.name, restoredByMuteFlag);
        } else {
            silenced_.remove(device);
            forget(entry.name);
        }
        return muted;
    }
    const double current = entry.level;
    double level = 0;
    if (muted) {
        // Muting twice keeps the first value: 0.6 is saved, then the level reads 0 and 0.6 stays.
        if (current > microphoneSilentLevel) {
            savedVolumes_.insert(device, current);
        }
    } else {
        const auto saved = savedVolumes_.constFind(device);
        // A saved 0.6 wins. With nothing saved, a microphone already at 0.4 keeps 0.4, and one at
        // 0 goes to 0.75.
        level = saved != savedVolumes_.cend() ? *saved : current > microphoneSilentLevel ? current : fallbackLevel;
        savedVolumes_.remove(device);
    }
    if (!devices_.setLevel(device, level)) {
        return std::nullopt;
    }
    if (muted) {
        silenced_.insert(device, {entry.name, *how});
        // A microphone that was already silent has no saved level, so nothing is stored for a
        // later run.
        if (savedVolumes_.contains(device)) {
            remember(entry.name, savedVolumes_.value(device));
        }
    } else {
        silenced_.remove(device);
        forget(entry.name);
    }
    return muted;
}

std::optional<bool> MicrophoneControl::unmuteUnlisted(quint32 device)
{
    const Silenced silenced = silenced_.take(device);
    std::optional<double> level;
    if (silenced.method == Method::volume) {
        // A device silenced by its mute flag leaves the level empty, which is how restore() is
        // told that there is no level to set.
        level = savedVolumes_.contains(device) ? savedVolumes_.take(device) : fallbackLevel;
    }
    // On failure the stored entry stays, so the next run can still try it.
    if (!devices_.restore(silenced.name, level)) {
        return std::nullopt;
    }
    forget(silenced.name);
    return false;
}

void MicrophoneControl::takeOverLeftOver(const AudioInputDevice& device, Method how)
{
    const auto left = leftOver_.constFind(device.name);
    if (left == leftOver_.cend()) {
        return;
    }
    // Still silent from the earlier run: its level from before is the one to bring back.
    const double level = left->toDouble();
    // With 0.6 stored and the device at 0, 0.6 becomes its saved level, and setMuted() does not
    // overwrite it with the 0. If the level has been raised since, the stored one is out of date
    // and is dropped.
    if (how == Method::volume && level > microphoneSilentLevel && device.level <= microphoneSilentLevel) {
        savedVolumes_.insert(device.id, level);
    }
    // Only the copy in memory goes; the stored entry remains until it is replaced or forgotten.
    leftOver_.remove(device.name);
    if (leftOver_.isEmpty()) {
        disconnect(&devices_, &AudioInputDevices::changed, this, nullptr);
    }
}

void MicrophoneControl::restoreLeftOver()
{
    for (const AudioInputDevice& device : devices_.devices()) {
        const auto left = leftOver_.constFind(device.name);
        if (left == leftOver_.cend()) {
            continue;
        }
        const double level = left->toDouble();
        const bool isRestored = level < 0 ? devices_.setMuted(device.id, false) : devices_.setLevel(device.id, level);
        // A device that refuses keeps its entry and is tried again at the next change of the list.
        if (isRestored) {
            leftOver_.remove(device.name);
            forget(device.name);
        }
    }
    if (leftOver_.isEmpty()) {
        disconnect(&devices_, &AudioInputDevices::changed, this, nullptr);
    }
}

void MicrophoneControl::remember(const QString& name, double restoreLevel)
{
    // All devices share one stored map, so it is read, changed and written back whole to keep the
    // others' entries.
    QVariantMap stored = defaults_.dictionaryValue(storeKey());
    stored.insert(name, restoreLevel);
    defaults_.setValue(storeKey(), stored);
}

void MicrophoneControl::forget(const QString& name)
{
    QVariantMap stored = defaults_.dictionaryValue(storeKey());
    if (stored.remove(name) == 0) {
        return;
    }
    if (stored.isEmpty()) {
        defaults_.removeValue(storeKey());
    } else {
        defaults_.setValue(storeKey(), stored);
    }
}

} // namespace larkspire
