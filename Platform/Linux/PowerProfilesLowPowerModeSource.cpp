/*
 * Asks power-profiles-daemon once for its ActiveProfile and then follows PropertiesChanged,
 * turning the profile's name into a single on/off flag. Both the first answer and the later
 * signals end in applyProfile(), which alone writes isLowPowerMode_ and emits changed() when it
 * flips.
 */
#include "Platform/Linux/PowerProfilesLowPowerModeSource.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusAsyncCall.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcPowerProfiles, "larkspire.platform.power")

namespace {

const QString powerProfilesService = QStringLiteral("net.hadess.PowerProfiles");
const QString powerProfilesPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString powerProfilesInterface = QStringLiteral("net.hadess.PowerProfiles");
const QString powerProfilesActiveProfile = QStringLiteral("ActiveProfile");

} // namespace

PowerProfilesLowPowerModeSource::PowerProfilesLowPowerModeSource(QDBusConnection systemBus, QObject* parent)
    : LowPowerModeSource(parent), bus_(std::move(systemBus))
{
}

void PowerProfilesLowPowerModeSource::start()
{
    // isStarted_ is set only past this check, so a repeated call does not subscribe twice, and a
    // call made without a connection leaves a later one free to try.
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    // Subscribed before the Get is sent, so a change made while the answer is on its way is not
    // missed.
    bus_.connect(powerProfilesService, powerProfilesPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), this, SLOT(handlePropertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage call = QDBusMessage::createMethodCall(powerProfilesService, powerProfilesPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << powerProfilesInterface << powerProfilesActiveProfile;
    DBusAsyncCall::send(bus_, call, callTimeoutMilliseconds, this, [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qCInfo(lcPowerProfiles) << "no power profiles:" << reply.errorMessage();
            return;
        }
        applyProfile(DBusAsyncCall::propertyValue(reply));
    });
}

void PowerProfilesLowPowerModeSource::handlePropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == powerProfilesInterface && changed.contains(powerProfilesActiveProfile)) {
        applyProfile(changed.value(powerProfilesActiveProfile));
    }
}

void PowerProfilesLowPowerModeSource::applyProfile(const QVariant& profile)
{
    if (profile.typeId() != QMetaType::QString) {
        return;
    }
    // From the initial off, a first answer of "balanced" stays off and emits nothing;
    // "power-saver" turns it on and emits once.
    const bool on = profile.toString() == u"power-saver";
    if (on != isLowPowerMode_) {
        isLowPowerMode_ = on;
        Q_EMIT changed();
    }
}

} // namespace larkspire
