#pragma once

// Makes a warning of QML (a binding that fails, a view or type that does not
// load, console.warn) a failure of the test that is running, so a view that
// warns never passes silently. The test mains install it once:
//
//   QmlWarningFailures::install();

namespace larkspire::testing {

class QmlWarningFailures {
public:
    static void install();
};

} // namespace larkspire::testing
