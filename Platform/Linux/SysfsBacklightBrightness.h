#pragma once

// The built-in panel's backlight as the kernel shows it under
// /sys/class/backlight: of the devices there, the firmware one first, then
// the platform one, then a raw one (the built-in panel by the kernel's own
// ranking). Read from its "brightness" and "max_brightness" files; a maximum
// of 0, or one that cannot be read, makes the backlight unavailable. Written
// through logind's SetBrightness on the session object, which needs no root
// rights; a refused write changes nothing and is logged once, until a write
// is taken again.

#include "Platform/DisplayBrightnessControl.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class LogindSessionProxy;

namespace larkspire {

class SysfsBacklightBrightness final : public QObject, public DisplayBrightnessControl {
    Q_OBJECT
public:
    static QString defaultRoot() { return QStringLiteral("/sys/class/backlight"); }
    static QString defaultSessionPath() { return QStringLiteral("/org/freedesktop/login1/session/auto"); }

    // `bus` carries logind (the system bus; a private one under tests).
    SysfsBacklightBrightness(
        const QString& root, const QDBusConnection& bus, const QString& sessionPath, QObject* parent = nullptr);
    ~SysfsBacklightBrightness() override;

    // The chosen device's folder name; empty when there is none.
    const QString& deviceName() const { return deviceName_; }
    bool isAvailable() const override { return maximum_ > 0; }
    qint64 maximum() const override { return maximum_; }
    std::optional<qint64> current() const override;
    void write(qint64 units) override;

private:
    QString devicePath_;
    QString deviceName_;
    qint64 maximum_ = 0;
    std::unique_ptr<LogindSessionProxy> session_;
    bool isRefusalReported_ = false;
};

} // namespace larkspire
