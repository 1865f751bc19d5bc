#pragma once

// Makes a QML warning printed while a Qt Quick Test runs a failure of the
// running test, as QmlWarningFailures does for GoogleTest. Qt Test replaces
// the message handler while it logs, so the check joins Qt Test's loggers
// instead: it sees each message after ignoreWarning() had its say, and a
// failure makes the runner exit with a non-zero code. The runner's setup
// installs it from qmlEngineAvailable() (after the command line was read);
// later calls do nothing:
//
//   QuickTestWarningFailures::install();

namespace larkspire::testing {

class QuickTestWarningFailures {
public:
    static void install();
};

} // namespace larkspire::testing
