/*
 * Reads one setting from the desktop's settings portal over D-Bus and follows its changes. start()
 * subscribes to the change signal and then asks for the present value without blocking. Both the
 * answer and later changes are stripped of their variant wrapping and leave through
 * valueChanged(). A missing bus, a failed call or an absent key ends in unavailable().
 */
#include "Platform/Linux/PortalSettingReader.h"

#include "Foundation/Logging.h"
#include "PortalSettingsProxy.h"

#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace larkspire {

LARKSPIRE_LOGGER(lcPortalSettings, "larkspire.platform.desktopsettings")

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

PortalSettingReader::PortalSettingReader(
    const QDBusConnection& bus, QString settingNamespace, QString key, QObject* parent)
    : QObject(parent),
      namespace_(std::move(settingNamespace)),
      key_(std::move(key)),
      proxy_(std::make_unique<PortalSettingsProxy>(portalService, portalPath, bus))
{
    // Qt D-Bus can turn the reply into this type only after it is registered.
    qDBusRegisterMetaType<PortalSettingsByNamespace>();
}

PortalSettingReader::~PortalSettingReader() = default;

void PortalSettingReader::start()
{
    if (!proxy_->connection().isConnected()) {
        qCInfo(lcPortalSettings) << "No session bus, so no settings portal";
        // Emitted from within start(), so listeners must be connected before calling it.
        Q_EMIT unavailable();
        return;
    }
    // Following before asking, so no change falls between the answer and the subscription.
    connect(proxy_.get(), &PortalSettingsProxy::SettingChanged, this, &PortalSettingReader::settingChanged);
    auto* call = new QDBusPendingCallWatcher(proxy_->ReadAll({namespace_}), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &PortalSettingReader::readAllFinished);
}

QVariant PortalSettingReader::unwrapped(const QVariant& value)
{
    QVariant inner = value;
    // Peels one layer per pass, as values can arrive wrapped more than once: a variant holding a
    // variant holding 1 takes two passes and gives 1. An argument holding something else, such as
    // a structure, is returned still marshalled.
    while (true) {
        if (inner.userType() == qMetaTypeId<QDBusVariant>()) {
            inner = inner.value<QDBusVariant>().variant();
        } else if (inner.userType() == qMetaTypeId<QDBusArgument>()
            && inner.value<QDBusArgument>().currentType() == QDBusArgument::VariantType) {
            QDBusVariant wrapped;
            inner.value<QDBusArgument>() >> wrapped;
            inner = wrapped.variant();
        } else {
            return inner;
        }
    }
}

void PortalSettingReader::readAllFinished(QDBusPendingCallWatcher* call)
{
    // Deferred because the watcher is still emitting the signal that led here.
    call->deleteLater();
    // A reply whose signature does not match this type counts as an error as well.
    const QDBusPendingReply<PortalSettingsByNamespace> reply = *call;
    if (reply.isError()) {
        qCInfo(lcPortalSettings) << "The settings portal did not answer:" << reply.error().name();
        Q_EMIT unavailable();
        return;
    }
    // A namespace missing from the reply gives an empty map, so the check for the key covers both
    // cases.
    const QVariantMap values = reply.value().value(namespace_);
    if (!values.contains(key_)) {
        qCInfo(lcPortalSettings) << "The settings portal has no" << namespace_ << key_;
        Q_EMIT unavailable();
        return;
    }
    Q_EMIT valueChanged(unwrapped(values.value(key_)));
}

void PortalSettingReader::settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value)
{
    // The portal's signal covers all settings, so those of other namespaces and keys are passed
    // over.
    if (settingNamespace == namespace_ && key == key_) {
        Q_EMIT valueChanged(unwrapped(value.variant()));
    }
}

} // namespace larkspire
