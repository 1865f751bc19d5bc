#pragma once

// A feature's settings page as the settings window routes it over a
// composition root: the page's file and what it is created with, the window's
// models it names among them (the notch settings model here is the window's).
//
//   WindowRoutedSettingsPage battery(container, SettingsSection::battery);
//   QQmlComponent component(&engine, battery.content.url);
//   component.createWithInitialProperties(battery.content.properties);

#include "App/AppContainer.h"
#include "App/Settings/SettingsPageRouting.h"
#include "Shared/NotchSettings/NotchSettingsModel.h"

namespace larkspire::testing {

struct WindowRoutedSettingsPage {
    WindowRoutedSettingsPage(AppContainer& container, SettingsSection section)
        : notchSettings(
              container.settingsViewModel().application(), container.notchScreens(), container.screenProvider()),
          content(SettingsPageRouting(container.features().settingsPages(), {&notchSettings, nullptr})
                  .sectionPage(section, QString(), false))
    {
    }

    NotchSettingsModel notchSettings;
    SettingsPageContent content;
};

} // namespace larkspire::testing
