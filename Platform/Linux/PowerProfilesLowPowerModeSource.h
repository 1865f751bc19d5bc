#pragma once

// The power-saving switch of power-profiles-daemon on the system bus: on while
// its ActiveProfile is "power-saver". Read once and followed through
// PropertiesChanged from the daemon's own name; off where the daemon does not
// run or answers with another type.

#include "Platform/LowPowerModeSource.h"

#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

namespace larkspire {

class PowerProfilesLowPowerModeSource final : public LowPowerModeSource {
    Q_OBJECT
public:
    static constexpr int callTimeoutMilliseconds = 5000;

    explicit PowerProfilesLowPowerModeSource(QDBusConnection systemBus, QObject* parent = nullptr);

    void start() override;
    bool isLowPowerMode() const override { return isLowPowerMode_; }

private Q_SLOTS:
    void handlePropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void applyProfile(const QVariant& profile);

    QDBusConnection bus_;
    bool isStarted_ = false;
    bool isLowPowerMode_ = false;
};

} // namespace larkspire
