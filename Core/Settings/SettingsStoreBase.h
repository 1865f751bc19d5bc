#pragma once

// The base of every settings store: holds the user defaults that all stores
// share, registers the one defaults table into them, and announces each coming
// change of any of its settings (objectWillChange, before the value is
// written), which SettingsViewModel relays as its own.
//
// A store derives from this class and declares its settings as StoredDefault
// members, built with the store itself, each also a QML property of the same
// name (SettingProperties.h):
//
//   class ConnectivitySettingsStore : public SettingsStoreBase {
//       Q_OBJECT
//   public:
//       explicit ConnectivitySettingsStore(UserDefaults& defaults);
//       LARKSPIRE_STORED_SETTING(bool, isFocusLiveActivityEnabled, QStringLiteral("settings.live.focus"), true)
//   };
//
// Legacy-key migrations run before the table is registered: a store that has
// any passes them to the base constructor.

#include <QObject>
#include <QString>

#include <functional>

namespace larkspire {

class UserDefaults;

class SettingsStoreBase : public QObject {
    Q_OBJECT
public:
    using Migration = std::function<void(UserDefaults&)>;

    explicit SettingsStoreBase(UserDefaults& defaults, const Migration& migrateLegacyKeys = {});

    UserDefaults& defaults() const { return defaults_; }

    // Whole seconds of a temporary notice and of a notification notice.
    static constexpr qint64 temporaryActivityDurationMinimum = 1;
    static constexpr qint64 temporaryActivityDurationMaximum = 5;
    static constexpr qint64 notificationDurationMinimum = 3;
    static constexpr qint64 notificationDurationMaximum = 8;
    static qint64 clampTemporaryActivityDuration(qint64 seconds);
    static qint64 clampNotificationDuration(qint64 seconds);

    // The defaults table's value of `key` as that kind; false, 0, 0.0 or the
    // empty string when the key is missing from the table or of another kind.
    static bool defaultBool(const QString& key);
    static qint64 defaultInt(const QString& key);
    static double defaultDouble(const QString& key);
    static QString defaultString(const QString& key);
    // The table's integer for a notification-duration key (8 when missing), clamped to 3...8.
    static qint64 defaultNotificationDuration(const QString& key);

    // Announces a coming change; the StoredDefault setters and the stores' own
    // published properties call it before they write.
    void announceChange() { Q_EMIT objectWillChange(); }

Q_SIGNALS:
    void objectWillChange();

private:
    UserDefaults& defaults_;
};

} // namespace larkspire
