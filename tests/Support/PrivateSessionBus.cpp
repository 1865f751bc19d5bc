#include "Support/PrivateSessionBus.h"

#include <QFile>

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

PrivateSessionBus::PrivateSessionBus(Activation activation)
{
    QStringList arguments {QStringLiteral("--session")};
    if (activation == Activation::none) {
        const QString path = configuration_.filePath(QStringLiteral("session.conf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(configurationWithoutActivation) < 0) {
            return;
        }
        file.close();
        arguments = {QStringLiteral("--config-file=") + path};
    }
    arguments << QStringLiteral("--nofork") << QStringLiteral("--nopidfile") << QStringLiteral("--print-address=1");
    daemon_.start(QStringLiteral("dbus-daemon"), arguments);
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000)) {
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
}

PrivateSessionBus::~PrivateSessionBus()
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
