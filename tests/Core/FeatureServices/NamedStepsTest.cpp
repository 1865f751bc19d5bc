/*
 * Checks how named steps are ordered: those named in a given list come first, in the list's order,
 * and the others follow in the order they were added. One test runs the steps, the other only asks
 * a feature composition for its names.
 */
#include "Core/FeatureServices/NamedSteps.h"
#include "Core/FeatureServices/FeatureConstruction.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(NamedStepsTest, TheSharedOrderDecidesAndUnlistedStepsFollowInTheirOwnOrder)
{
    NamedSteps<QStringList&> steps;
    for (const char* name : {"late", "timer", "extra", "power", "timer"}) {
        steps.add(QString::fromLatin1(name), [name](QStringList& ran) { ran << QString::fromLatin1(name); });
    }
    // "unused" matches no step and adds nothing, while the single "timer" entry runs both steps of
    // that name.
    const QStringList order {QStringLiteral("power"), QStringLiteral("timer"), QStringLiteral("unused")};
    QStringList ran;
    steps.run(order, ran);
    EXPECT_EQ(ran, (QStringList {"power", "timer", "timer", "late", "extra"}));
    EXPECT_EQ(steps.namesInOrder(order), ran);
}

TEST(NamedStepsTest, AFeatureOutsideTheCompositionOrderIsBuiltAfterTheSettings)
{
    FeatureConstruction construction;
    construction.add(QStringLiteral("greetingViewModel"), [](FeatureEnvironment&) { });
    construction.add(QStringLiteral("timerViewModel"), [](FeatureEnvironment&) { });
    // Added third but listed second, whereas "greetingViewModel", added first, is not in the
    // composition order and ends up last.
    construction.add(FeatureConstruction::settingsStep(), [](FeatureEnvironment&) { });
    construction.add(QStringLiteral("airDropViewModel"), [](FeatureEnvironment&) { });
    EXPECT_EQ(construction.namesInOrder(FeatureConstruction::compositionOrder()),
        (QStringList {"airDropViewModel", "settingsViewModel", "timerViewModel", "greetingViewModel"}));
}

} // namespace
} // namespace larkspire
