/*
 * Tries an ordered list of programs and starts the first one that is executable, detached, so that
 * it outlives this process. The default constructor only supplies the list.
 */
#include "Platform/Linux/DesktopNetworkSettingsLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace larkspire {

DesktopNetworkSettingsLauncher::DesktopNetworkSettingsLauncher()
    : DesktopNetworkSettingsLauncher({{QStringLiteral("/usr/bin/gnome-control-center"), {QStringLiteral("network")}},
          {QStringLiteral("/usr/bin/nm-connection-editor"), {}}})
{
}

DesktopNetworkSettingsLauncher::DesktopNetworkSettingsLauncher(QList<Command> candidates)
    : candidates_(std::move(candidates))
{
}

bool DesktopNetworkSettingsLauncher::open()
{
    for (const Command& command : std::as_const(candidates_)) {
        if (QFileInfo(command.program).isExecutable()) {
            // The first executable candidate settles the answer: if it fails to start, later ones
            // are not tried.
            return QProcess::startDetached(command.program, command.arguments);
        }
    }
    return false;
}

} // namespace larkspire
