/*
 * Checks that the environment variable or the command-line argument is each enough to report a
 * unit test run, and that an unrelated argument is not.
 */
#include "Shared/Runtime/AppRuntime.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(AppRuntimeTest, EitherSignAloneMeansTests)
{
    QProcessEnvironment harness;
    harness.insert(QStringLiteral("LARKSPIRE_UNIT_TESTS"), QStringLiteral("1"));
    // A default-constructed environment is empty and does not inherit this process's variables.
    const QProcessEnvironment plain;
    EXPECT_TRUE(AppRuntime::isRunningUnitTests(harness, {}));
    EXPECT_TRUE(AppRuntime::isRunningUnitTests(plain, {QStringLiteral("larkspire"), QStringLiteral("-ui-testing")}));
    EXPECT_FALSE(AppRuntime::isRunningUnitTests(plain, {QStringLiteral("larkspire"), QStringLiteral("-verbose")}));
    // The test harness sets the variable for this very process.
    EXPECT_TRUE(AppRuntime::isRunningUnitTests());
}

} // namespace
} // namespace larkspire
