#pragma once

// Makes a warning of QML (a binding that fails, a view or type that does not
// load, console.warn) a failure of the test that is running, so a view that
// warns never passes silently. The test mains install it once:
//
//   QmlWarningFailures::install();
//
// The Qt Quick Test runner has its own installer (QuickTestWarningFailures)
// that shares isQmlWarning().

#include <QtGlobal>

class QString;

namespace larkspire::testing {

class QmlWarningFailures {
public:
    static void install();
    // Whether a message comes from QML: logged in the "qml" or "js" category,
    // from a .qml or .js file, or naming a place in one.
    static bool isQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

} // namespace larkspire::testing
