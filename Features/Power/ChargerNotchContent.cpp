/*
 * Gives the charger notice its id and its QML view; the outline rule and view assembly come from
 * the base class.
 */
#include "ChargerNotchContent.h"

namespace larkspire {

ChargerNotchContent::ChargerNotchContent(PowerService& powerService, const ApplicationSettingsStore& application)
    : PowerNotchContent(contentID(), powerService, application)
{
}

QUrl ChargerNotchContent::viewUrl() const
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/Power/Views/ChargerNotchView.qml"));
}

} // namespace larkspire
