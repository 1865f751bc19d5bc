#pragma once

// Whether the desktop asks to reduce motion: GNOME's "enable-animations" key
// of "org.gnome.desktop.interface", read through the settings portal (and
// followed while it changes there), else through the gsettings tool once,
// else not reduced. Reduce Transparency has no desktop setting here: false.
//
// Registered as the singleton "MotionPreferences" of "Larkspire.Shared":
//   Behavior on scale { enabled: !MotionPreferences.reduceMotion; ... }

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace larkspire {

class MotionPreferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency CONSTANT)
public:
    // `readDesktop` false keeps the default (tests, inactive monitors).
    explicit MotionPreferences(bool readDesktop = true, QObject* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    bool reduceTransparency() const { return false; }
    void setReduceMotion(bool reduce);

    // "true" / "false" as gsettings prints them.
    static std::optional<bool> parseGSettingsOutput(const QString& output);
    // A portal value, possibly wrapped in D-Bus variants.
    static std::optional<bool> parsePortalValue(const QVariant& value);

Q_SIGNALS:
    void reduceMotionChanged();

private Q_SLOTS:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<bool> readFromPortal();
    std::optional<bool> readFromGSettings();

    bool reduceMotion_ = false;
};

} // namespace larkspire
