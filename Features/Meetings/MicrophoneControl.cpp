#include "MicrophoneControl.h"

#include <algorithm>

namespace larkspire {

namespace {

constexpr double microphoneSilentLevel = 0.001;
constexpr double restoredByMuteFlag = -1;

} // namespace

MicrophoneControl::MicrophoneControl(AudioInputDevices& devices, UserDefaults& defaults, QObject* parent)
    : QObject(parent), devices_(devices), defaults_(defaults), leftOver_(defaults.dictionaryValue(storeKey()))
{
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
    const auto how = method(device);
    if (!how) {
        return std::nullopt;
    }
    const AudioInputDevice entry = *find(device);
    if (*how == Method::mute) {
        if (!devices_.setMuted(device, muted)) {
            return std::nullopt;
        }
        muted ? remember(entry.name, restoredByMuteFlag) : forget(entry.name);
        return muted;
    }
    const double current = entry.level;
    double level = 0;
    if (muted) {
        if (current > microphoneSilentLevel) {
            savedVolumes_.insert(device, current);
        }
    } else {
        const auto saved = savedVolumes_.constFind(device);
        level = saved != savedVolumes_.cend() ? *saved : current > microphoneSilentLevel ? current : fallbackLevel;
        savedVolumes_.remove(device);
    }
    if (!devices_.setLevel(device, level)) {
        return std::nullopt;
    }
    if (muted && savedVolumes_.contains(device)) {
        remember(entry.name, savedVolumes_.value(device));
    } else if (!muted) {
        forget(entry.name);
    }
    return muted;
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
