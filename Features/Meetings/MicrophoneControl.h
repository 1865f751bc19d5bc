#pragma once

// Mutes and unmutes one microphone for the call activity: by its mute flag
// when it has a settable one, else by setting its level to 0 and later back.
// The level it had before is kept for the process's life. What it silenced
// is also stored, by the devices' names, so that a run that ended without
// unmuting (a crash) is undone at the next start, once the device shows,
// unless the device is silenced again first. A device it silenced is unmuted
// by the name it had then, also once it has left the device list (the
// reading stopped, or the server restarted). Main thread only.

#include "Platform/AudioInputDevices.h"
#include "Platform/UserDefaults.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace larkspire {

class MicrophoneControl : public QObject {
    Q_OBJECT
public:
    enum class Method { mute, volume };

    static QString storeKey() { return QStringLiteral("meetings.silencedMicrophones"); }
    static constexpr double fallbackLevel = 0.75;

    MicrophoneControl(AudioInputDevices& devices, UserDefaults& defaults, QObject* parent = nullptr);

    std::optional<Method> method(quint32 device) const;
    // The state that was set; none when nothing could be set.
    std::optional<bool> setMuted(bool muted, quint32 device);

private:
    struct Silenced {
        QString name;
        Method method = Method::mute;
    };

    std::optional<AudioInputDevice> find(quint32 device) const;
    std::optional<bool> unmuteUnlisted(quint32 device);
    // A new silencing takes over what an earlier run left: it is not undone behind it.
    void takeOverLeftOver(const AudioInputDevice& device, Method how);
    void restoreLeftOver();
    void remember(const QString& name, double restoreLevel);
    void forget(const QString& name);

    AudioInputDevices& devices_;
    UserDefaults& defaults_;
    QHash<quint32, double> savedVolumes_;
    QHash<quint32, Silenced> silenced_;
    // Left silenced by an earlier run: device name → level to restore (below 0: the mute flag).
    QVariantMap leftOver_;
};

} // namespace larkspire
