#pragma once

// The notices the notch shows about its own settings, as the event
// coordinator's wiring takes them: the language notice and the two size
// previews over the program's settings.

#include "Core/Events/NotchFeatureWiring.h"

namespace larkspire {

class SettingsNoticeFactories {
public:
    SettingsNoticeFactories() = delete;

    static NotchFeatureServices notchFeatureServices(SettingsViewModel& settings);
};

} // namespace larkspire
