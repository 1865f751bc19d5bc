/*
 * Finds out once, while constructing, whether the desktop has animations switched off, and keeps
 * the answer in reduceMotion_. The portal is asked first over the session bus; without a usable
 * answer the gsettings tool is run. Both ways yield an optional bool where empty means "no
 * answer", not "off". After the portal has replied, its change signal reaches
 * portalSettingChanged(), which updates the state through setReduceMotion().
 */
#include "Shared/Motion/MotionPreferences.h"

#include "Foundation/Logging.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

LARKSPIRE_LOGGER(lcMotion, "com.larkspire.app", "MotionPreferences")

namespace larkspire {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");
// Applies to the portal call and to the tool separately, so with both silent the constructor can
// block for about a second.
constexpr int kPortalTimeoutMs = 500;

} // namespace

MotionPreferences::MotionPreferences(bool readDesktop, QObject* parent) : QObject(parent)
{
    if (!readDesktop) {
        return;
    }
    std::optional<bool> animations = readFromPortal();
    if (!animations) {
        animations = readFromGSettings();
    }
    // The key says animations are on, the flag says motion is reduced, so the value is inverted:
    // false gives true, while true and no answer both give false. Assigned directly because
    // nothing can be connected to the signal yet.
    reduceMotion_ = animations.has_value() && !*animations;
}

void MotionPreferences::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_) {
        return;
    }
    reduceMotion_ = reduce;
    Q_EMIT reduceMotionChanged();
}

std::optional<bool> MotionPreferences::parseGSettingsOutput(const QString& output)
{
    const QString value = output.trimmed();
    if (value == QLatin1String("true")) {
        return true;
    }
    if (value == QLatin1String("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<bool> MotionPreferences::parsePortalValue(const QVariant& value)
{
    // Read's double wrapping takes two passes: variant(variant(true)), variant(true), then true,
    // where the third pass stops. A layer Qt has not decoded yet arrives as QDBusArgument and is
    // extracted by hand.
    QVariant unwrapped = value;
    // The portal wraps the value once (ReadOne) or twice (Read).
    for (int depth = 0; depth < 3; ++depth) {
        if (unwrapped.canConvert<QDBusVariant>() && unwrapped.userType() == qMetaTypeId<QDBusVariant>()) {
            unwrapped = unwrapped.value<QDBusVariant>().variant();
        } else if (unwrapped.userType() == qMetaTypeId<QDBusArgument>()) {
            QDBusVariant inner;
            unwrapped.value<QDBusArgument>() >> inner;
            unwrapped = inner.variant();
        } else {
            break;
        }
    }
    // Only a real bool counts: the text "true" or the number 1 gives no answer instead of being
    // converted.
    if (unwrapped.typeId() == QMetaType::Bool) {
        return unwrapped.toBool();
    }
    return std::nullopt;
}

std::optional<bool> MotionPreferences::readFromPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInterface, QStringLiteral("Read"));
    call << kGroup << kKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Subscribes only once the portal has replied, but before the value is parsed, so later
    // changes are followed even if this value is not a bool.
    bus.connect(kPortalService, kPortalPath, kPortalInterface, QStringLiteral("SettingChanged"), this,
        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    return parsePortalValue(reply.arguments().constFirst());
}

std::optional<bool> MotionPreferences::readFromGSettings()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("get"), kGroup, kKey});
    if (!process.waitForFinished(kPortalTimeoutMs) || process.exitCode() != 0) {
        qCInfo(lcMotion) << "gsettings gave no animation setting";
        process.kill();
        return std::nullopt;
    }
    return parseGSettingsOutput(QString::fromUtf8(process.readAllStandardOutput()));
}

void MotionPreferences::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group != kGroup || key != kKey) {
        return;
    }
    // A value that is not a bool leaves the current state alone.
    if (const std::optional<bool> animations = parsePortalValue(value.variant())) {
        setReduceMotion(!*animations);
    }
}

} // namespace larkspire
