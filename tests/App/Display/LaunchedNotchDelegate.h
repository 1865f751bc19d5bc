#pragma once

// The program's delegate launched on the test display as a returning user
// (the walk-through would cover the notch), with its settings and data in a
// folder of its own; it terminates when the test ends.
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

    // Whether the notch window came up and is exposed.
    [[nodiscard]] bool launch();
    AppDelegate& delegate() { return *delegate_; }

private:
    TemporaryFolder folder_;
    std::unique_ptr<FileUserDefaults> defaults_;
    std::unique_ptr<AppDelegate> delegate_;
};

} // namespace larkspire::testing
