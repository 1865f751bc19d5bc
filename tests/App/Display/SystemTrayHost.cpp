#include "App/Display/SystemTrayHost.h"

#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <qpa/qplatformnativeinterface.h>

namespace larkspire::testing {

namespace {

// Counts the times Qt's xcb platform saw the tray appear or go.
class TrayChanges {
public:
    // Asking for the tray makes Qt start following it.
    TrayChanges() : wasAvailable_(QSystemTrayIcon::isSystemTrayAvailable()) { }

    bool wasAvailable() const { return wasAvailable_; }
    bool wait()
    {
        return TestDisplay::waitUntil([this] { return !spy_.isEmpty(); });
    }

private:
    bool wasAvailable_;
    QSignalSpy spy_ {QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*))};
};

} // namespace

SystemTrayHost::SystemTrayHost()
{
    TrayChanges changes;
    if (changes.wasAvailable()) {
        return; // another tray is there: icons would dock in it
    }
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"), QStringLiteral("left"),
            QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("200"),
            QStringLiteral("--heighttype"), QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    isRunning_ = process_.waitForStarted() && changes.wait() && QSystemTrayIcon::isSystemTrayAvailable();
}

SystemTrayHost::~SystemTrayHost()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    TrayChanges changes;
    process_.terminate();
    process_.waitForFinished();
    if (changes.wasAvailable()) {
        changes.wait();
    }
}

} // namespace larkspire::testing
