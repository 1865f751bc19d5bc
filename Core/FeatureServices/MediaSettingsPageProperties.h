#pragma once

// What a feature's settings page is created with when it shows the media and
// files settings: the store as "mediaSettings" (null before the settings are
// built).

#include <QVariantMap>

namespace larkspire {

class SettingsViewModel;

class MediaSettingsPageProperties {
public:
    static QVariantMap of(SettingsViewModel* settings);
};

} // namespace larkspire
