#pragma once

// Follows the lock state that logind keeps for our login session: the session's
// Lock and Unlock signals (sent when something asks the session to lock, for the
// locker to act on) and its LockedHint property, which lockers and desktops set
// while the screen is locked; and its Active property, read at start and
// reported when it changes. Only logind's own signals count. Our session is the one XDG_SESSION_ID names, else
// the one our process belongs to, else the user's display session. Without
// logind, or without a session, it never reports.

#include "Platform/Linux/SignalOrderedReadings.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace larkspire {

class LogindSessionLockWatcher final : public QObject {
    Q_OBJECT
public:
    explicit LogindSessionLockWatcher(QDBusConnection systemBus, QObject* parent = nullptr);
    ~LogindSessionLockWatcher() override;

    void start();
    void stop();
    bool isLocked() const { return isLocked_; }
    // The session followed; empty until it is found.
    const QString& sessionPath() const { return sessionPath_; }

Q_SIGNALS:
    // The state as read at start and after every signal or property change.
    void lockStateReported();
    // The session's Active property changed.
    void sessionActivityReported(bool isActive);

private Q_SLOTS:
    void handleLock();
    void handleUnlock();
    void handlePropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void findSession(int lookup);
    void followSession(const QString& path);
    void readLockedHint();
    void readActive();
    void reportActive(bool isActive, bool isSignalled);
    void report(bool isLocked);
    bool connectSessionSignals(bool connect);

    QDBusConnection bus_;
    QString sessionPath_;
    // Replies to calls made before the last stop are dropped.
    std::uint64_t generation_ = 0;
    bool isStarted_ = false;
    bool isLocked_ = false;
    std::optional<bool> isActive_;
    SignalOrderedReadings lockReadings_;
    SignalOrderedReadings activeReadings_;
};

} // namespace larkspire
