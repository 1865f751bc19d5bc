/*
 * Drives a mocked logind with one session, so a test can lock it, change its state or announce
 * sleep. Session methods go to the session's object, while set-up and signals go through the
 * mock's control interface. Each call blocks and reports whether a normal reply came back.
 */
#include "Support/LogindSessionMock.h"

#include <unistd.h>

namespace larkspire::testing {

namespace {

const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// An error reply, or no reply at all, counts as a failure.
bool answered(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

// The path is the fixed prefix plus the id: "c1" gives "/org/freedesktop/login1/session/c1".
LogindSessionMock::LogindSessionMock(const QString& busAddress, const QString& sessionId)
    : mock_(busAddress, DBusMock::Template {QStringLiteral("logind"), QStringLiteral("org.freedesktop.login1")}),
      sessionPath_(QStringLiteral("/org/freedesktop/login1/session/") + sessionId)
{
    // The session belongs to the user running the test and starts active. When the mock is not
    // running, the call is skipped.
    hasSession_ = mock_.isRunning()
        && answered(mock_.call(managerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddSession"),
            {sessionId, QStringLiteral("seat0"), static_cast<uint>(getuid()), QStringLiteral("tester"), true}));
}

bool LogindSessionMock::setLockedHint(bool locked)
{
    return callSession(QStringLiteral("SetLockedHint"), {locked});
}

bool LogindSessionMock::lock()
{
    return callSession(QStringLiteral("Lock"));
}

bool LogindSessionMock::unlock()
{
    return callSession(QStringLiteral("Unlock"));
}

bool LogindSessionMock::setActive(bool active)
{
    // Active is changed through the mock, which also announces the property change to listeners.
    return answered(mock_.call(sessionPath_, QString::fromLatin1(DBusMock::mockInterface),
        QStringLiteral("UpdateProperties"), {sessionInterface, QVariantMap {{QStringLiteral("Active"), active}}}));
}

bool LogindSessionMock::prepareForSleep(bool isGoingToSleep)
{
    // Only the signal is sent: true before sleep, false after waking. Nothing is suspended.
    return answered(mock_.call(managerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("EmitSignal"),
        {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
            QVariantList {isGoingToSleep}}));
}

bool LogindSessionMock::answerSessionByProcess()
{
    // The method body ignores the process id it is given, so any caller is told this session's
    // path.
    return answered(mock_.call(managerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
        {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
            QStringLiteral("o"), QStringLiteral("ret = dbus.ObjectPath('%1')").arg(sessionPath_)}));
}

bool LogindSessionMock::callSession(const QString& method, const QVariantList& arguments)
{
    return answered(mock_.call(sessionPath_, sessionInterface, method, arguments));
}

} // namespace larkspire::testing
