#pragma once

// Finds the install identity without holding up the main thread: the user
// defaults' copy is read at once, the keychain is asked on a thread of the
// loader's own (the Secret Service may take its time, or be locked), and the
// defaults are written and the identity handed over on the main thread. The
// question waits until start-up is over (AfterStartUp): it loads the keychain
// module, and no request needs the identity before the first frame.

#include "SmartClientIdentity.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace larkspire {

class KeychainStoring;
class UserDefaults;

class SmartClientIdentityLoader {
public:
    // `keychain` is the device service of the vault; both outlive the loader.
    SmartClientIdentityLoader(UserDefaults& defaults, KeychainStoring& keychain);

    // An absent version or build reads "unknown". `done` runs on the main thread
    // unless `context` is gone by then.
    void load(const std::optional<QString>& appVersion, const std::optional<QString>& appBuild, QObject* context,
        std::function<void(const SmartClientIdentity&)> done);

private:
    UserDefaults& defaults_;
    KeychainStoring& keychain_;
    // Owns the question while it waits for the end of start-up: a loader gone by then asks nothing.
    QObject waitingOwner_;
    // Destroyed first, waiting for a keychain question still asked.
    QThreadPool pool_;
};

} // namespace larkspire
