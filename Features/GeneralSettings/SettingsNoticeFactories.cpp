/*
 * Bundles the settings with two factory functions, so that a notice is built only when its factory
 * is called.
 */
#include "Features/GeneralSettings/SettingsNoticeFactories.h"

#include "Features/GeneralSettings/LanguageChangedNotchContent.h"
#include "Features/GeneralSettings/NotchSizeNotchContent.h"

#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchFeatureServices SettingsNoticeFactories::notchFeatureServices(SettingsViewModel& settings)
{
    return {settings,
        [](NotchSizeEvent dimension, SettingsViewModel& owner) -> NotchContentPointer {
            // The preview keeps a reference to the application settings, so they must outlive
            // every preview made here.
            return std::make_shared<NotchSizeNotchContent>(dimension, owner.application());
        },
        [](LarkspireLanguage language) -> NotchContentPointer {
            return std::make_shared<LanguageChangedNotchContent>(language);
        }};
}

} // namespace larkspire
