#pragma once

// Whether the process runs under tests, where system-touching work is skipped:
// true when the test harness set the environment variable LARKSPIRE_UNIT_TESTS,
// or when the program was started with the "-ui-testing" argument. Evaluated
// anew on every call.

#include <QProcessEnvironment>
#include <QStringList>

namespace larkspire {

class AppRuntime {
public:
    static bool isRunningUnitTests();
    static bool isRunningUnitTests(const QProcessEnvironment& environment, const QStringList& arguments);
};

} // namespace larkspire
