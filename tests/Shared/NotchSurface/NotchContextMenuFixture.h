#pragma once

// The notch's context menu over real settings in a temporary folder, with
// commands that record what they were asked to do.

#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsTestSupport.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/NotchSurface/NotchContextMenu.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace larkspire::testing {

class NotchContextMenuFixture : public ::testing::Test {
protected:
    NotchContextMenu::Commands commands()
    {
        return {.canCheckForUpdates = [this] { return canCheckForUpdates; },
            .checkForUpdates = [this] { calls.append(QStringLiteral("checkForUpdates")); },
            .showSettings = [this] { calls.append(QStringLiteral("showSettings")); },
            .restart = [this] { calls.append(QStringLiteral("restart")); },
            .quit = [this] { calls.append(QStringLiteral("quit")); }};
    }

    TestDefaults store;
    FakeServices fakes;
    SettingsViewModel settings {store.defaults, fakes.services()};
    NotificationCenter notifications;
    bool canCheckForUpdates = false;
    QStringList calls;
    NotchContextMenu menu {settings, notifications, commands()};
};

} // namespace larkspire::testing
