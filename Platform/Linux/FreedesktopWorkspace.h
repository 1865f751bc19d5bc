#pragma once

// The freedesktop.org forms of the desktop's openers: links go to `xdg-open`,
// files are shown by the file manager's org.freedesktop.FileManager1 service
// (ShowItems), and the terminal is the Debian alternative
// `x-terminal-emulator`. Programs are started detached with their arguments
// as separate words; nothing passes through a shell. The D-Bus call is sent
// without waiting for its answer, which is logged when it is an error.

#include "Platform/DesktopWorkspace.h"

#include <QDBusConnection>
#include <QString>

namespace larkspire {

class FreedesktopWorkspace final : public DesktopWorkspace {
public:
    struct Programs {
        QString opener = QStringLiteral("xdg-open");
        QString terminal = QStringLiteral("x-terminal-emulator");
    };

    explicit FreedesktopWorkspace(QDBusConnection bus, Programs programs);
    explicit FreedesktopWorkspace(QDBusConnection bus) : FreedesktopWorkspace(std::move(bus), Programs {}) { }

    bool openURL(const QUrl& url) override;
    bool revealFile(const QUrl& fileURL) override;
    bool openTerminal() override;

private:
    QDBusConnection bus_;
    Programs programs_;
};

} // namespace larkspire
