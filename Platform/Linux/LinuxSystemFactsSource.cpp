/*
 * Gathers facts about the machine from Qt, libc and, over D-Bus, the power profiles service. Each
 * source fails on its own: its field then stays empty or at its default while the others are still
 * filled. Only the D-Bus question can wait, up to the given timeout.
 */
#include "Platform/Linux/LinuxSystemFactsSource.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSysInfo>

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace larkspire {

namespace {

// sysconf() returns -1 for a value it can't give, which becomes an empty optional instead of a
// count.
std::optional<long> processors(int name)
{
    const long count = ::sysconf(name);
    return count > 0 ? std::optional<long>(count) : std::nullopt;
}

} // namespace

LinuxSystemFactsSource::LinuxSystemFactsSource(QDBusConnection powerProfilesBus, int timeoutMilliseconds)
    : powerProfilesBus_(std::move(powerProfilesBus)), timeoutMilliseconds_(timeoutMilliseconds)
{
}

SystemFacts LinuxSystemFactsSource::facts() const
{
    SystemFacts facts;
    facts.operatingSystem = QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion();
    if (utsname name {}; ::uname(&name) == 0) {
        facts.machine = QString::fromLocal8Bit(name.machine);
    }
    // Configured against online processors: with 2 of 8 taken offline these are 8 and 6.
    facts.processorCount = processors(_SC_NPROCESSORS_CONF);
    facts.activeProcessorCount = processors(_SC_NPROCESSORS_ONLN);
    if (struct sysinfo info {}; ::sysinfo(&info) == 0) {
        // totalram counts units of mem_unit bytes: 4194304 units of 4096 bytes make 17179869184,
        // or 16 GiB. Both are widened first, so the product doesn't overflow a 32-bit long.
        facts.physicalMemoryBytes = static_cast<qint64>(info.totalram) * static_cast<qint64>(info.mem_unit);
        facts.uptimeSeconds = static_cast<double>(info.uptime);
    }
    facts.isLowPowerMode = isPowerSaverProfileActive();
    return facts;
}

std::optional<bool> LinuxSystemFactsSource::isPowerSaverProfileActive() const
{
    // Empty means unknown, as opposed to false, which means that another profile is active.
    if (!powerProfilesBus_.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("net.hadess.PowerProfiles"),
        QStringLiteral("/net/hadess/PowerProfiles"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << QStringLiteral("net.hadess.PowerProfiles") << QStringLiteral("ActiveProfile");
    const QDBusMessage reply = powerProfilesBus_.call(call, QDBus::Block, timeoutMilliseconds_);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Properties.Get wraps its value in a variant, which is unpacked first; a reply of another
    // shape fails the string test below.
    const QVariant profile = reply.arguments().constFirst().value<QDBusVariant>().variant();
    if (profile.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return profile.toString() == QStringLiteral("power-saver");
}

} // namespace larkspire
