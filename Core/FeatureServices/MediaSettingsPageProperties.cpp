/*
 * Wraps the media and files store as a QObject pointer; null settings still yield the key, holding
 * null.
 */
#include "Core/FeatureServices/MediaSettingsPageProperties.h"

#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

QVariantMap MediaSettingsPageProperties::of(SettingsViewModel* settings)
{
    return {{QStringLiteral("mediaSettings"),
        QVariant::fromValue<QObject*>(settings != nullptr ? &settings->mediaAndFiles() : nullptr)}};
}

} // namespace larkspire
