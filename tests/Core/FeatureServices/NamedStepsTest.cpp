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
    const QStringList order {QStringLiteral("power"), QStringLiteral("timer"), QStringLiteral("unused")};
    QStringList ran;
    steps.run(order, ran);
    EXPECT_EQ(ran, (QStringList {"power", "timer", "timer", "late", "extra"}));
    EXPECT_EQ(steps.namesInOrder(order), ran);

    // What runs after each step sees it done, and runs once per step.
    steps.setAfterEachStep([&ran] { ran << QStringLiteral("after ") + ran.back(); });
    ran.clear();
    steps.run(order, ran);
    EXPECT_EQ(ran,
        (QStringList {"power", "after power", "timer", "after timer", "timer", "after timer", "late", "after late",
            "extra", "after extra"}));
}

TEST(NamedStepsTest, AFeatureOutsideTheCompositionOrderIsBuiltAfterTheSettings)
{
    FeatureConstruction construction;
    construction.add(QStringLiteral("greetingViewModel"), [](FeatureEnvironment&) {});
    construction.add(QStringLiteral("timerViewModel"), [](FeatureEnvironment&) {});
    construction.add(FeatureConstruction::settingsStep(), [](FeatureEnvironment&) {});
    construction.add(QStringLiteral("airDropViewModel"), [](FeatureEnvironment&) {});
    EXPECT_EQ(construction.namesInOrder(FeatureConstruction::compositionOrder()),
        (QStringList {"airDropViewModel", "settingsViewModel", "timerViewModel", "greetingViewModel"}));
}

} // namespace
} // namespace larkspire
