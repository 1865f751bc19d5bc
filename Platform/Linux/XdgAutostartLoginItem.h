#pragma once

// The login item as an XDG autostart entry, "larkspire.desktop" in
// $XDG_CONFIG_HOME/autostart (~/.config/autostart when XDG_CONFIG_HOME is unset
// or not absolute). Registering writes the entry atomically (a temporary file
// renamed over it), 0600 in a folder made 0700 when missing; unregistering removes it; the item is enabled while the
// entry exists. There is no approval step on Linux. The entry names the
// program's icon (Icon=), whose pictures registering puts into the user's
// hicolor icon theme ($XDG_DATA_HOME/icons), where session managers and
// their autostart lists look it up; unregistering takes them away again.

#include "Platform/LoginItemService.h"

#include <QList>

namespace larkspire {

class XdgAutostartLoginItem final : public LoginItemService {
public:
    // The icon's theme name and its pictures, each a PNG file of one square size.
    struct Icon {
        struct Picture {
            int size = 0;
            QString file;
        };
        QString name;
        QList<Picture> pictures;
    };

    XdgAutostartLoginItem(QString executablePath, Icon icon, QString autostartFolder = defaultAutostartFolder(),
        QString iconThemesFolder = defaultIconThemesFolder());

    static QString defaultAutostartFolder();
    // $XDG_DATA_HOME/icons, else ~/.local/share/icons.
    static QString defaultIconThemesFolder();
    // The Exec= value that runs `path` with no arguments: quoted and escaped
    // as the Desktop Entry rules ask, so any path survives unchanged.
    static QString execValue(const QString& path);
    static QString desktopEntry(const QString& executablePath, const QString& iconName);

    QString registerLoginItem() override;
    QString unregisterLoginItem() override;
    Status status() const override;

    QString entryPath() const;
    // Where the picture of `size` lies in the user's hicolor theme.
    QString iconPath(int size) const;

private:
    void installIcon() const;
    void removeIcon() const;

    QString executablePath_;
    Icon icon_;
    QString autostartFolder_;
    QString iconThemesFolder_;
};

} // namespace larkspire
