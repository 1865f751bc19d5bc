#pragma once

// logind from python3-dbusmock's template on a test's private bus (standing in
// for the system bus), with one session of the test's user:
//
//   PrivateSessionBus systemBus;
//   LogindSessionMock logind(systemBus.address(), "c7");
//   ASSERT_TRUE(logind.isRunning());
//   logind.setLockedHint(true);

#include "Support/DBusMock.h"

#include <QString>

namespace larkspire::testing {

class LogindSessionMock {
public:
    LogindSessionMock(const QString& busAddress, const QString& sessionId);

    // True once logind runs and has the session.
    bool isRunning() const { return hasSession_; }
    const QString& sessionPath() const { return sessionPath_; }
    // What a desktop or a locker calls; true when logind answered.
    bool setLockedHint(bool locked);
    // logind's Lock and Unlock signals, as `loginctl lock-session` sends them.
    bool lock();
    bool unlock();
    // The session's Active property, changed as logind does when the seat switches sessions.
    bool setActive(bool active);
    // The manager's PrepareForSleep signal, as logind sends it before a suspend (true) and after the wake (false).
    bool prepareForSleep(bool isGoingToSleep);
    // Answers GetSessionByPID with the session, for processes outside of any session id.
    bool answerSessionByProcess();

private:
    bool callSession(const QString& method, const QVariantList& arguments = {});

    DBusMock mock_;
    QString sessionPath_;
    bool hasSession_ = false;
};

} // namespace larkspire::testing
