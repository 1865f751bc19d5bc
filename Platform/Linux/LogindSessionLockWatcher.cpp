/*
 * Turns logind's asynchronous answers and signals into one remembered lock state and one
 * remembered activity state. start() runs a chain of lookups, each tried when the one before has
 * failed; the first object path found is subscribed to and then read. Readings and signals meet in
 * report() and reportActive(), which store the value and emit. Late replies are dropped by two
 * guards: generation_, which stop() raises, and the pair of SignalOrderedReadings, asked at each
 * reading and told of each signal that brings a value.
 */
#include "Platform/Linux/LogindSessionLockWatcher.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusAsyncCall.h"

#include <QCoreApplication>
#include <QDBusObjectPath>

namespace larkspire {

LARKSPIRE_LOGGER(lcLogindLock, "larkspire.platform.lock")

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString logindPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString lockedHint = QStringLiteral("LockedHint");
const QString sessionActive = QStringLiteral("Active");

// The ways to our session, tried in this order until one answers.
enum SessionLookup { byEnvironment, byProcess, byDisplay, lookupCount };

// Builds the call for one step of the search without sending it. A default-constructed message,
// whose type is InvalidMessage, means that the step has nothing to ask, and findSession() then
// moves on at once.
QDBusMessage sessionLookupCall(int lookup)
{
    switch (lookup) {
    case byEnvironment: {
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        if (id.isEmpty()) {
            return {};
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            logindService, logindManagerPath, logindManagerInterface, QStringLiteral("GetSession"));
        call << id;
        return call;
    }
    case byProcess: {
        QDBusMessage call = QDBusMessage::createMethodCall(
            logindService, logindManagerPath, logindManagerInterface, QStringLiteral("GetSessionByPID"));
        // The method takes an unsigned 32-bit number while applicationPid() is a qint64; the cast
        // chooses the type that goes on the wire.
        call << static_cast<uint>(QCoreApplication::applicationPid());
        return call;
    }
    default: {
        // logind resolves "auto" to the caller's session, else the user's graphical one.
        QDBusMessage call = QDBusMessage::createMethodCall(
            logindService, logindManagerPath, logindManagerInterface, QStringLiteral("GetSession"));
        call << QStringLiteral("auto");
        return call;
    }
    }
}

} // namespace

LogindSessionLockWatcher::LogindSessionLockWatcher(QDBusConnection systemBus, QObject* parent)
    : QObject(parent), bus_(std::move(systemBus))
{
}

LogindSessionLockWatcher::~LogindSessionLockWatcher()
{
    stop();
}

void LogindSessionLockWatcher::start()
{
    if (isStarted_) {
        return;
    }
    // Set before the bus is checked, so without a bus a repeated start() does nothing until stop()
    // has run.
    isStarted_ = true;
    if (!bus_.isConnected()) {
        qCInfo(lcLogindLock) << "no system bus: the session's lock state is not followed";
        return;
    }
    findSession(byEnvironment);
}

void LogindSessionLockWatcher::stop()
{
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    // Replies still under way carry the old number: one asked for under 0 finds 1 here and
    // returns, even if start() has been called again since.
    ++generation_;
    if (!sessionPath_.isEmpty()) {
        // Must come before the path is cleared, because disconnecting has to name the same path as
        // connecting did.
        connectSessionSignals(false);
        sessionPath_.clear();
    }
    // Both states are reset without a signal. The empty isActive_ makes the first reading after
    // the next start() a silent one again.
    isLocked_ = false;
    isActive_.reset();
}

// Tries one lookup and goes on to the next number when it fails. With XDG_SESSION_ID unset, 0
// gives no call and leads straight to 1; an error reply to 1 leads to 2, and one to 2 leads to 3,
// which equals lookupCount and ends the search with an empty sessionPath_.
void LogindSessionLockWatcher::findSession(int lookup)
{
    if (lookup >= lookupCount) {
        qCInfo(lcLogindLock) << "logind knows no session of ours: its lock signals are not followed";
        return;
    }
    const QDBusMessage call = sessionLookupCall(lookup);
    if (call.type() != QDBusMessage::MethodCallMessage) {
        findSession(lookup + 1);
        return;
    }
    DBusAsyncCall::send(bus_, call, this, [this, lookup, generation = generation_](const QDBusMessage& reply) {
        if (generation != generation_) {
            return;
        }
        // An error reply, a reply without arguments and one of another type all end as an empty
        // path, since value(0) and value<QDBusObjectPath>() fall back to defaults.
        const QString path = reply.type() == QDBusMessage::ReplyMessage
            ? reply.arguments().value(0).value<QDBusObjectPath>().path()
            : QString();
        if (path.isEmpty()) {
            findSession(lookup + 1);
            return;
        }
        followSession(path);
    });
}

void LogindSessionLockWatcher::followSession(const QString& path)
{
    sessionPath_ = path;
    // Signals first: a change made while the readings are under way is signalled.
    if (!connectSessionSignals(true)) {
        // Not fatal: the two readings below still give the state once, and any subscription that
        // did succeed stays in use.
        qCWarning(lcLogindLock) << "could not follow the session's lock signals:" << bus_.lastError().message();
    }
    readLockedHint();
    readActive();
}

// One function for both directions, so that exactly what was connected is disconnected.
// sessionPath_ must be set before it is called.
bool LogindSessionLockWatcher::connectSessionSignals(bool connect)
{
    const auto apply = [this, connect](const QString& interface, const QString& name, const char* slot) {
        return connect ? bus_.connect(logindService, sessionPath_, interface, name, this, slot)
                       : bus_.disconnect(logindService, sessionPath_, interface, name, this, slot);
    };
    // The results are kept in variables because chaining the calls with && would skip the
    // remaining ones after the first failure.
    const bool lock = apply(sessionInterface, QStringLiteral("Lock"), SLOT(handleLock()));
    const bool unlock = apply(sessionInterface, QStringLiteral("Unlock"), SLOT(handleUnlock()));
    const bool properties = apply(logindPropertiesInterface, QStringLiteral("PropertiesChanged"),
        SLOT(handlePropertiesChanged(QString, QVariantMap, QStringList)));
    return lock && unlock && properties;
}

void LogindSessionLockWatcher::readLockedHint()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(logindService, sessionPath_, logindPropertiesInterface, QStringLiteral("Get"));
    call << sessionInterface << lockedHint;
    DBusAsyncCall::send(bus_, call, this,
        [this, generation = generation_, lockReading = lockReadings_.ask()](const QDBusMessage& reply) {
            if (generation != generation_ || !lockReadings_.isCurrent(lockReading)) {
                return;
            }
            const QVariant value = DBusAsyncCall::propertyValue(reply);
            if (!value.isValid()) {
                // isLocked_ keeps its value and nothing is emitted, so a failed reading is not
                // taken for an unlocked session.
                qCWarning(lcLogindLock) << "could not read the session's lock hint:" << reply.errorMessage();
                return;
            }
            report(value.toBool());
        });
}

void LogindSessionLockWatcher::readActive()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(logindService, sessionPath_, logindPropertiesInterface, QStringLiteral("Get"));
    call << sessionInterface << sessionActive;
    DBusAsyncCall::send(bus_, call, this,
        [this, generation = generation_, activeReading = activeReadings_.ask()](const QDBusMessage& reply) {
            if (generation != generation_ || !activeReadings_.isCurrent(activeReading)) {
                return;
            }
            const QVariant value = DBusAsyncCall::propertyValue(reply);
            if (value.isValid()) {
                reportActive(value.toBool(), false);
            }
        });
}

// The reading at start sets where the session stands and is not reported; logind
// signals the property only when it changes.
void LogindSessionLockWatcher::reportActive(bool isActive, bool isSignalled)
{
    if (!isStarted_) {
        return;
    }
    // Against a known value only a difference counts; without one the source decides. A first
    // reading of true is stored silently, a first signalled true is emitted, and a signalled true
    // after a stored true is not.
    const bool changed = isActive_ ? *isActive_ != isActive : isSignalled;
    isActive_ = isActive;
    if (changed) {
        Q_EMIT sessionActivityReported(isActive);
    }
}

void LogindSessionLockWatcher::handleLock()
{
    lockReadings_.noteSignal();
    report(true);
}

void LogindSessionLockWatcher::handleUnlock()
{
    lockReadings_.noteSignal();
    report(false);
}

void LogindSessionLockWatcher::handlePropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    // The Properties interface announces changes for every interface of the object, so those of
    // others are passed over.
    if (interface != sessionInterface) {
        return;
    }
    if (changed.contains(lockedHint)) {
        lockReadings_.noteSignal();
        report(changed.value(lockedHint).toBool());
    } else if (invalidated.contains(lockedHint)) {
        // An invalidated property comes by name alone, without its value, and has to be asked for
        // again.
        readLockedHint();
    }
    if (changed.contains(sessionActive)) {
        activeReadings_.noteSignal();
        reportActive(changed.value(sessionActive).toBool(), true);
    } else if (invalidated.contains(sessionActive)) {
        readActive();
    }
}

// Emits even when the value is unchanged: a Lock signal followed by a LockedHint of true gives two
// emissions.
void LogindSessionLockWatcher::report(bool isLocked)
{
    if (!isStarted_) {
        return;
    }
    // Stored before emitting, so that a listener calling isLocked() from its slot gets the new
    // value.
    isLocked_ = isLocked;
    Q_EMIT lockStateReported();
}

} // namespace larkspire
