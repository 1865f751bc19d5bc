/*
 * Puts "v" before the build's LARKSPIRE_VERSION, so "1.2" reads "v1.2"; an empty version gives the
 * bare product name.
 */
#include "App/AppVersionText.h"

namespace larkspire {

QString AppVersionText::appVersionText()
{
    return appVersionText(QStringLiteral(LARKSPIRE_VERSION));
}

QString AppVersionText::appVersionText(const QString& shortVersion)
{
    if (shortVersion.isEmpty()) {
        return QStringLiteral("Larkspire");
    }
    return QStringLiteral("v") + shortVersion;
}

} // namespace larkspire
