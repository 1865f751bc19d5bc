#pragma once

// The desktop's own ways of opening things: a link with the program the
// person chose for it, a file shown selected in the file manager, and the
// default terminal. Nothing goes through a shell.
//
// Implementations: FreedesktopWorkspace (Linux: xdg-open, the file manager's
// org.freedesktop.FileManager1 service, x-terminal-emulator) and
// InactiveDesktopWorkspace (nothing opens).

#include <QUrl>

namespace larkspire {

class DesktopWorkspace {
public:
    virtual ~DesktopWorkspace() = default;

    // False when no opener could be started.
    virtual bool openURL(const QUrl& url) = 0;
    // Asks the file manager to show the file selected; false when the request could not be sent.
    virtual bool revealFile(const QUrl& fileURL) = 0;
    virtual bool openTerminal() = 0;

protected:
    DesktopWorkspace() = default;
    DesktopWorkspace(const DesktopWorkspace&) = default;
    DesktopWorkspace& operator=(const DesktopWorkspace&) = default;
};

} // namespace larkspire
