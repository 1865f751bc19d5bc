#pragma once

// The login item as an XDG autostart entry, "larkspire.desktop" in
// $XDG_CONFIG_HOME/autostart (~/.config/autostart when XDG_CONFIG_HOME is unset
// or not absolute). Registering writes the entry atomically (a temporary file
// renamed over it), 0600 in a folder made 0700 when missing; unregistering removes it; the item is enabled while the
// entry exists. There is no approval step on Linux.

#include "Platform/LoginItemService.h"

namespace larkspire {

class XdgAutostartLoginItem final : public LoginItemService {
public:
    XdgAutostartLoginItem(QString executablePath, QString autostartFolder = defaultAutostartFolder());

    static QString defaultAutostartFolder();
    // The Exec= value that runs `path` with no arguments: quoted and escaped
    // as the Desktop Entry rules ask, so any path survives unchanged.
    static QString execValue(const QString& path);
    static QString desktopEntry(const QString& executablePath);

    QString registerLoginItem() override;
    QString unregisterLoginItem() override;
    Status status() const override;

    QString entryPath() const;

private:
    QString executablePath_;
    QString autostartFolder_;
};

} // namespace larkspire
