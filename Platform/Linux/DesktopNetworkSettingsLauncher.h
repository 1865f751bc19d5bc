#pragma once

// The desktop's network settings: GNOME's network panel where it is
// installed, else NetworkManager's connection editor, each started by its
// fixed path with fixed arguments and no shell.

#include "Platform/NetworkSettingsLauncher.h"

#include <QStringList>

namespace larkspire {

class DesktopNetworkSettingsLauncher final : public NetworkSettingsLauncher {
public:
    struct Command {
        QString program;
        QStringList arguments;
    };

    DesktopNetworkSettingsLauncher();
    explicit DesktopNetworkSettingsLauncher(QList<Command> candidates);

    bool open() override;

private:
    QList<Command> candidates_;
};

} // namespace larkspire
