#pragma once

// One setting of the desktop settings portal ("org.freedesktop.portal.Settings"
// of "org.freedesktop.portal.Desktop" on the session bus), read without
// waiting and followed while the desktop changes it. start() asks once
// (ReadAll of the setting's namespace); the answer comes later as
// valueChanged, or as unavailable when no portal answers or the portal has no
// such setting. Every change the portal announces afterwards comes as
// valueChanged too.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class PortalSettingsProxy;
class QDBusPendingCallWatcher;
class QDBusVariant;

namespace larkspire {

class PortalSettingReader : public QObject {
    Q_OBJECT
public:
    PortalSettingReader(const QDBusConnection& bus, QString settingNamespace, QString key, QObject* parent = nullptr);
    ~PortalSettingReader() override;

    void start();

    // A portal value with the variant wrappings taken off (portals wrap a
    // value once or twice, depending on their version).
    static QVariant unwrapped(const QVariant& value);

Q_SIGNALS:
    void valueChanged(const QVariant& value);
    void unavailable();

private:
    void readAllFinished(QDBusPendingCallWatcher* call);
    void settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

    QString namespace_;
    QString key_;
    std::unique_ptr<PortalSettingsProxy> proxy_;
};

} // namespace larkspire
