/*
 * Provides the notch notice for a changed width or height. The dimension given at construction
 * picks the content id, the added room and the QML file together, and a value other than width is
 * treated as height. The view receives the settings store itself, not a copied number.
 */
#include "Features/GeneralSettings/NotchSizeNotchContent.h"

#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

// Keeps a reference to the settings, which must outlive this content.
NotchSizeNotchContent::NotchSizeNotchContent(NotchSizeEvent dimension, ApplicationSettingsStore& settings)
    : dimension_(dimension), settings_(settings)
{
}

QString NotchSizeNotchContent::contentID(NotchSizeEvent dimension)
{
    return dimension == NotchSizeEvent::width ? QStringLiteral("notchSize.width") : QStringLiteral("notchSize.height");
}

QSizeF NotchSizeNotchContent::size(double baseWidth, double baseHeight) const
{
    return dimension_ == NotchSizeEvent::width ? QSizeF(baseWidth, baseHeight + 40)
                                               : QSizeF(baseWidth + 70, baseHeight);
}

QSizeF NotchSizeNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    // From a base of 200 by 30, the width notice takes 220 by 70 here but 200 by 70 in size(); the
    // height notice takes 270 by 30 in both.
    return dimension_ == NotchSizeEvent::width ? QSizeF(baseWidth + 20, baseHeight + 40) : size(baseWidth, baseHeight);
}

NotchViewDescription NotchSizeNotchContent::makeView() const
{
    const QString file = dimension_ == NotchSizeEvent::width ? QStringLiteral("NotchSizeWidthNotchView.qml")
                                                             : QStringLiteral("NotchSizeHeightNotchView.qml");
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/GeneralSettings/Views/") + file), &settings_, {}};
}

} // namespace larkspire
