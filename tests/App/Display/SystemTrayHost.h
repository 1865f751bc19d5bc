#pragma once

// A real XEmbed system tray on the test display: trayer, a panel of fixed size
// along the bottom edge, so an icon keeps its place once it is docked.
//
//   SystemTrayHost tray;
//   ASSERT_TRUE(tray.isRunning()) << "trayer did not take the system tray";
//
// Qt replaces every tray icon it shows when it learns of a new tray (trayer's
// announcement, or the tray's window going away). An icon made before this
// process has seen the announcement is replaced under the pointer, so the host
// waits for Qt to have seen it, and for Qt to have seen the tray go when it ends.

#include <QProcess>

namespace larkspire::testing {

class SystemTrayHost {
public:
    SystemTrayHost();
    ~SystemTrayHost();
    SystemTrayHost(const SystemTrayHost&) = delete;
    SystemTrayHost& operator=(const SystemTrayHost&) = delete;

    bool isRunning() const { return isRunning_; }

private:
    QProcess process_;
    bool isRunning_ = false;
};

} // namespace larkspire::testing
