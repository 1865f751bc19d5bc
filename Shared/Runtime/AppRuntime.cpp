/*
 * Looks for signs of a test run in the process's environment and command line.
 */
#include "Shared/Runtime/AppRuntime.h"

#include <QCoreApplication>

namespace larkspire {

bool AppRuntime::isRunningUnitTests()
{
    // Before the application object exists there are no arguments to ask for, and the environment
    // alone decides.
    const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList {};
    return isRunningUnitTests(QProcessEnvironment::systemEnvironment(), arguments);
}

bool AppRuntime::isRunningUnitTests(const QProcessEnvironment& environment, const QStringList& arguments)
{
    // The variable only has to exist; even "0" counts.
    return environment.contains(QStringLiteral("LARKSPIRE_UNIT_TESTS"))
        || arguments.contains(QStringLiteral("-ui-testing"));
}

} // namespace larkspire
