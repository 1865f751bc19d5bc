#pragma once

// The program's delegate launched on the test display, with its settings,
// configuration, data and caches in a folder of its own; it terminates when the test ends. A returning
// user, the default, has finished the walk-through, which would cover the notch.
//
//   LaunchedNotchDelegate launched;
//   ASSERT_TRUE(launched.launch());
//   launched.delegate().window();

#include "App/AppDelegate.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <memory>

namespace larkspire::testing {

class LaunchedNotchDelegate {
public:
    ~LaunchedNotchDelegate();

    enum class User { returning, firstRun };

    // Whether the notch window came up and is exposed.
    [[nodiscard]] bool launch(User user = User::returning);
    // Ends the program and starts it again on the same settings and data, as a restart does.
    [[nodiscard]] bool relaunch();
    AppDelegate& delegate() { return *delegate_; }
    // A file below the program's folder ("data/Larkspire/..."), which a test may prepare before the launch.
    QString file(const QString& name) const { return folder_.file(name); }
    UserDefaults& defaults() { return *defaults_; }

private:
    bool start();

    TemporaryFolder folder_;
    std::unique_ptr<FileUserDefaults> defaults_;
    std::unique_ptr<AppDelegate> delegate_;
};

} // namespace larkspire::testing
