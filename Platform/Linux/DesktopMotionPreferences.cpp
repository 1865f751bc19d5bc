/*
 * Publishes the reduced-motion preference from one of two sources. The portal reader is started
 * first and its values arrive by signal; only its unavailable signal leads to GSettings, and that
 * step is put off through AfterStartUp. Both paths invert the animation setting before publishing
 * it.
 */
#include "Platform/Linux/DesktopMotionPreferences.h"

#include "Foundation/AfterStartUp.h"
#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcDesktopMotion, "larkspire.platform.desktopsettings")

namespace {

const QString interfaceSettings = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimations = QStringLiteral("enable-animations");

} // namespace

DesktopMotionPreferences::DesktopMotionPreferences(const QDBusConnection& bus, QObject* parent)
    : MotionPreferences(parent), portal_(bus, interfaceSettings, enableAnimations)
{
    // Both connections are made before start(), so an answer given during that call would not be
    // missed.
    connect(&portal_, &PortalSettingReader::valueChanged, this, &DesktopMotionPreferences::takePortalValue);
    // GSettings loads GIO's settings backend module on the main thread: that
    // waits for the first frame, which no animation is chosen for.
    connect(&portal_, &PortalSettingReader::unavailable, this,
        [this] { AfterStartUp::run(this, [this] { followGSettings(); }); });
    portal_.start();
}

DesktopMotionPreferences::~DesktopMotionPreferences() = default;

void DesktopMotionPreferences::takePortalValue(const QVariant& value)
{
    // A value of another type is dropped, which leaves the last published preference standing.
    if (value.typeId() != QMetaType::Bool) {
        qCWarning(lcDesktopMotion) << "The portal's" << enableAnimations << "is not a Boolean:" << value.typeName();
        return;
    }
    publishReduceMotion(!value.toBool());
}

void DesktopMotionPreferences::followGSettings()
{
    // A repeated unavailable signal must not replace the key or connect it twice.
    if (gsettings_) {
        return;
    }
    gsettings_ = std::make_unique<GSettingsKey>(interfaceSettings, enableAnimations);
    const auto read = [this] {
        if (const std::optional<bool> animations = gsettings_->boolValue()) {
            publishReduceMotion(!*animations);
        }
    };
    connect(gsettings_.get(), &GSettingsKey::changed, this, read);
    if (!gsettings_->boolValue()) {
        qCInfo(lcDesktopMotion) << "The desktop has no animation setting; motion is not reduced";
    }
    // The first read is explicit because changed only reports later changes.
    read();
}

} // namespace larkspire
