#pragma once

// The desktop settings portal of a test desktop: python3-dbusmock serving
// "org.freedesktop.portal.Settings" as "org.freedesktop.portal.Desktop" on a
// test's own bus, with the settings the test stores. Stopped with the object.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QVariant>

namespace larkspire::testing {

class FakeSettingsPortal {
public:
    explicit FakeSettingsPortal(const QString& busAddress);
    ~FakeSettingsPortal();

    bool isRunning() const { return failure_.isEmpty(); }
    const QString& failure() const { return failure_; }

    // Stores the value and announces the change, as the portal does when the
    // desktop changes a setting; false when the portal did not take it.
    bool setSetting(const QString& settingNamespace, const QString& key, const QVariant& value);

private:
    QProcess mock_;
    QDBusConnection bus_;
    QString failure_;
};

} // namespace larkspire::testing
