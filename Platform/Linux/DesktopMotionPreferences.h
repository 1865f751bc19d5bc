#pragma once

// Reduced motion as the desktop asks for it: the key "enable-animations" of
// "org.gnome.desktop.interface" turned off. Read through the settings portal
// on the given bus and followed while it changes there; where no portal runs
// (or it has no such setting), read from GSettings in the process and followed
// there, once start-up is over (AfterStartUp); where neither has it, motion
// is not reduced. Nothing waits for the desktop: until its answer arrives,
// motion is not reduced.

#include "Platform/Linux/GSettingsKey.h"
#include "Platform/Linux/PortalSettingReader.h"
#include "Platform/MotionPreferences.h"

#include <QDBusConnection>

#include <memory>

namespace larkspire {

class DesktopMotionPreferences final : public MotionPreferences {
    Q_OBJECT
public:
    explicit DesktopMotionPreferences(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DesktopMotionPreferences() override;

private:
    void takePortalValue(const QVariant& value);
    void followGSettings();

    PortalSettingReader portal_;
    std::unique_ptr<GSettingsKey> gsettings_;
};

} // namespace larkspire
