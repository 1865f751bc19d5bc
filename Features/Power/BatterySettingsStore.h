#pragma once

// The settings of the power notices: a switch and a duration for each of the
// charger, low-battery and full-battery notices, the two thresholds, the
// layout of the low and full notices, and the two battery sounds. Reads are
// sanitised (durations 1...5 s, low threshold 5...50 %, full threshold
// 50...100 %), so an out-of-range stored value reads clamped. A full-battery
// style stored as anything but a string is removed when the store is made.
// Main thread only.

#include "BatteryNotificationStyle.h"

#include "Core/Settings/SettingProperties.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

class BatterySettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one battery settings store is handed to the settings page")
public:
    explicit BatterySettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isChargerTemporaryActivityEnabled, QStringLiteral("settings.temporary.charger"), true)
    LARKSPIRE_STORED_SETTING(qint64, chargerTemporaryActivityDuration,
        QStringLiteral("settings.temporary.charger.duration"), 4, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isLowPowerTemporaryActivityEnabled, QStringLiteral("settings.temporary.lowPower"), true)
    LARKSPIRE_STORED_SETTING(qint64, lowPowerTemporaryActivityDuration,
        QStringLiteral("settings.temporary.lowPower.duration"), 4, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isFullPowerTemporaryActivityEnabled, QStringLiteral("settings.temporary.fullPower"), true)
    LARKSPIRE_STORED_SETTING(qint64, fullPowerTemporaryActivityDuration,
        QStringLiteral("settings.temporary.fullPower.duration"), 4, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(qint64, lowPowerNotificationThreshold,
        QStringLiteral("settings.temporary.lowPower.threshold"), 20, clampedTo<qint64>(5, 50))
    LARKSPIRE_STORED_SETTING(qint64, fullPowerNotificationThreshold,
        QStringLiteral("settings.temporary.fullPower.threshold"), 100, clampedTo<qint64>(50, 100))
    LARKSPIRE_STORED_ENUM_SETTING(BatteryNotificationStyle, lowPowerStyle,
        QStringLiteral("settings.temporary.lowPower.style"), BatteryNotificationStyle::standard)
    LARKSPIRE_STORED_ENUM_SETTING(BatteryNotificationStyle, fullPowerStyle,
        QStringLiteral("settings.temporary.fullPower.style"), BatteryNotificationStyle::standard)
    LARKSPIRE_STORED_SETTING(bool, fullBatterySound, QStringLiteral("settings.battery.fullBatterySound"), true)
    LARKSPIRE_STORED_SETTING(bool, lowBatterySound, QStringLiteral("settings.battery.lowBatterySound"), true)

    // Every setting back to its default through its setter, each published.
    void reset();
};

} // namespace larkspire
