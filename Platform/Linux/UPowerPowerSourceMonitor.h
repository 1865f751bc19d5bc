#pragma once

// The power sources through UPower on the system bus: the manager's OnBattery
// and its display device (GetDisplayDevice) with Percentage, State and
// IsPresent, read once and followed through PropertiesChanged from UPower's
// own name; a reading is reported after the first reads and after every
// change of a followed value. Where UPower does not answer within the time
// limit, or leaves the bus, the kernel's power-supply folder is read instead,
// at once and then every few seconds, reporting each reading that differs from
// the last, until UPower takes a name on the bus again: then it is followed
// anew and the polling stops, so a desktop whose UPower works polls nothing.
// What a returned UPower reports is held against its last reading before it
// left: one that matches ends the wait at once, and one that differs is
// reported only once UPower has reported no change for returnSettleMilliseconds,
// so a device it fills in piece by piece announces nothing on the way.

#include "Platform/Linux/SysfsPowerSupplyReader.h"
#include "Platform/Linux/UPowerPowerState.h"
#include "Platform/PowerSourceMonitor.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <optional>

namespace larkspire {

class UPowerPowerSourceMonitor final : public PowerSourceMonitor {
    Q_OBJECT
public:
    static constexpr int callTimeoutMilliseconds = 5000;
    static constexpr int fallbackPollMilliseconds = 5000;
    static constexpr int returnSettleMilliseconds = 5000;

    UPowerPowerSourceMonitor(QDBusConnection systemBus, QString powerSupplyRoot, QObject* parent = nullptr);

    // How long a returned UPower must stay unchanged before a differing reading
    // is reported (returnSettleMilliseconds unless set).
    void setReturnSettleMilliseconds(int milliseconds) { returnSettle_.setInterval(milliseconds); }

    void start() override;
    // True while the power-supply folder is read instead of UPower.
    bool usesFallback() const { return poll_.isActive(); }

private Q_SLOTS:
    void handleManagerPropertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void handleDevicePropertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void followUPower();
    void forgetUPower();
    void followDisplayDevice(const QString& path);
    void readAll(const QString& path, const QString& interface, bool isManager);
    void reportWhenRead();
    void report(const PowerSourceReading& reading);
    void fallBack();
    void pollFallback();

    QDBusConnection bus_;
    SysfsPowerSupplyReader fallback_;
    QDBusServiceWatcher watcher_;
    QTimer poll_;
    // Runs while a returned UPower is judged.
    QTimer returnSettle_;
    // UPower's last reading before it left, and the last one reported from any source.
    std::optional<PowerSourceReading> lastUPowerReading_;
    std::optional<PowerSourceReading> lastReported_;
    // Counts the attempts to follow UPower; an answer to an earlier one is dropped.
    int attempt_ = 0;
    UPowerPowerState state_;
    std::optional<PowerSourceReading> lastFallbackReading_;
    QString devicePath_;
    bool isStarted_ = false;
    bool managerRead_ = false;
    bool deviceRead_ = false;
};

} // namespace larkspire
