#pragma once

// What Linux offers for the privacy permissions. It has no consent of its
// own for most of them, so the probe asks the source each feature reads:
//   camera: a video device node under `deviceFolder` ("video0", …) the user may read;
//   Bluetooth: an adapter of BlueZ ("org.bluez" on `bluezBus`) that is powered;
//   media controls: a media player ("org.mpris.MediaPlayer2.*") on `sessionBus`;
//   calendars: Evolution Data Server's sources service on `sessionBus`, running or activatable.
// Accessibility, Full Disk Access (file modes decide), automation, and
// contacts (no source yet) are not applicable. Each D-Bus
// question waits at most `timeoutMilliseconds`; no answer reads as missing.

#include "Platform/PrivacyPermissionProbe.h"

#include <QDBusConnection>
#include <QString>

namespace larkspire {

class LinuxPrivacyPermissionProbe final : public PrivacyPermissionProbe {
public:
    LinuxPrivacyPermissionProbe(QDBusConnection bluezBus, QDBusConnection sessionBus,
        QString deviceFolder = QStringLiteral("/dev"), int timeoutMilliseconds = 500);

    PrivacyPermissionState state(PrivacyPermission permission) const override;

private:
    bool hasReadableCamera() const;
    bool hasPoweredBluetoothAdapter() const;
    bool hasMediaPlayer() const;
    bool hasCalendarSources() const;
    // A name on the session bus that `listMethod` of the bus lists starts with `prefix`.
    bool hasSessionBusName(const QString& listMethod, const QString& prefix) const;

    QDBusConnection bluezBus_;
    QDBusConnection sessionBus_;
    QString deviceFolder_;
    int timeoutMilliseconds_;
};

} // namespace larkspire
