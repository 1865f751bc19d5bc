#include "Support/PrivateSessionBus.h"

#include "Support/EndsWithTheTest.h"
#include "Support/TestSystemBus.h"

#include <QFile>
#include <QUuid>

namespace larkspire::testing {

namespace {

// The session bus's own rules, without its service folders.
constexpr const char* configurationWithoutActivation = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSessionBus::PrivateSessionBus(Activation activation, const QString& alsoAcceptedUser, Address address)
{
    arguments_ = QStringList {QStringLiteral("--session")};
    QString configuration = QStringLiteral("/usr/share/dbus-1/session.conf");
    if (activation == Activation::none) {
        const QString path = configuration_.filePath(QStringLiteral("session.conf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(configurationWithoutActivation) < 0) {
            return;
        }
        file.close();
        arguments_ = {QStringLiteral("--config-file=") + path};
        configuration = path;
    }
    if (!alsoAcceptedUser.isEmpty()) {
        // The bus's owner connects in any case; these rules add the other user.
        const QString path = configuration_.filePath(QStringLiteral("accepting.conf"));
        QFile file(path);
        const QString text = QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                                            "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                                            "busconfig.dtd\">\n<busconfig>\n  <include>%1</include>\n"
                                            "  <policy context=\"default\"><allow user=\"%2\"/></policy>\n"
                                            "</busconfig>\n")
                                 .arg(configuration.toHtmlEscaped(), alsoAcceptedUser.toHtmlEscaped());
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
            arguments_.clear();
            return;
        }
        file.close();
        arguments_ = {QStringLiteral("--config-file=") + path};
    }
    // A name of its own, so that a restart listens where the first start did. An abstract
    // socket, not a file: a socket's path must fit in 107 bytes, which a folder below a
    // long TMPDIR (a display slot's, below the session's) does not leave.
    const QString listened = address == Address::systemBus
        ? testSystemBusAddress()
        : QStringLiteral("unix:abstract=larkspire-test-bus-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    arguments_ << QStringLiteral("--address=") + listened << QStringLiteral("--nofork") << QStringLiteral("--nopidfile")
               << QStringLiteral("--print-address=1");
    start();
}

PrivateSessionBus::~PrivateSessionBus()
{
    stop();
}

bool PrivateSessionBus::start()
{
    if (arguments_.isEmpty()) {
        return false;
    }
    stop();
    endWithTheTest(daemon_);
    daemon_.start(QStringLiteral("dbus-daemon"), arguments_);
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000)) {
        return false;
    }
    // Without the guid, which each start makes anew and a client would hold against the next.
    const QString address = QString::fromUtf8(daemon_.readLine().trimmed()).section(u',', 0, 0);
    if (address_.isEmpty()) {
        address_ = address;
    }
    return address == address_;
}

void PrivateSessionBus::stop()
{
    if (daemon_.state() == QProcess::NotRunning) {
        return;
    }
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

} // namespace larkspire::testing
