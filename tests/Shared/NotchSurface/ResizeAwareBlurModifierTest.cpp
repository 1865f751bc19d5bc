/*
 * Checks how a resize and a swipe stretch turn into blur, opacity and scale, first through the
 * static effect() and then through a live modifier object. The builder functions each produce one
 * Input, and the parameterized table pairs it with the four expected numbers, so a new rule
 * usually needs only a new row. The last test sets the same inputs as named Qt properties and
 * counts effectChanged, which covers the recomputing that the static calls bypass.
 */
#include "Shared/NotchSurface/ResizeAwareBlurModifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

namespace larkspire {
namespace {

using Input = ResizeAwareBlurModifier::Input;
using Stretch = ResizeAwareBlurModifier::Stretch;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EffectCase {
    const char* name;
    Input input;
    double blur;
    double opacity;
    double scaleX;
    double scaleY;
};

class ResizeAwareBlurEffectTest : public ::testing::TestWithParam<EffectCase> { };

TEST_P(ResizeAwareBlurEffectTest, Effect)
{
    const EffectCase& param = GetParam();
    const ResizeAwareBlurModifier::Effect effect = ResizeAwareBlurModifier::effect(param.input);
    EXPECT_NEAR(effect.blurRadius, param.blur, 1e-9);
    EXPECT_NEAR(effect.opacity, param.opacity, 1e-9);
    EXPECT_NEAR(effect.scaleX, param.scaleX, 1e-9);
    EXPECT_NEAR(effect.scaleY, param.scaleY, 1e-9);
}

// Widening from 200 to 400 points at a constant height of 38 over a base of 38.
Input widening(double animatedWidth)
{
    // With 380 of 400 points reached, 20 of the 40 fading points remain, so half the effect is
    // expected: blur 10, opacity 1 - 0.9 / 2 = 0.55, and scaleX 380 / 400 = 0.95.
    return {.animatedWidth = animatedWidth,
        .animatedHeight = 38,
        .targetWidth = 400,
        .targetHeight = 38,
        .baseHeight = 38,
        .isResizeEffectEnabled = true};
}

// The animated size equals the target, so the resize adds nothing and only scaleY can move. The
// target height against the base of 38 decides between compact and tall content.
Input stretched(Stretch stretch, double progress, double targetHeight)
{
    return {.animatedWidth = 300,
        .animatedHeight = targetHeight,
        .targetWidth = 300,
        .targetHeight = targetHeight,
        .baseHeight = 38,
        .isResizeEffectEnabled = true,
        .animatedProgress = progress,
        .stretch = stretch};
}

// At 300 the width is 100 points short, which would give the full blur of 20 if the flag were on.
Input withoutResizeEffect()
{
    Input input = widening(300);
    input.isResizeEffectEnabled = false;
    input.interactiveBlur = 4;
    input.interactiveOpacity = 0.8;
    return input;
}

Input atRest()
{
    Input input = widening(400);
    input.interactiveBlur = 3;
    input.interactiveOpacity = 1.4;
    return input;
}

Input zeroTarget()
{
    return {.animatedWidth = 50, .animatedHeight = 20, .isResizeEffectEnabled = true};
}

Input notANumber()
{
    // A NaN fails every ordered comparison, so a plain threshold or clamp can let it through. The
    // dismiss is set so that the NaN progress would show in scaleY.
    Input input = widening(kNaN);
    input.animatedHeight = kNaN;
    input.animatedProgress = kNaN;
    input.interactiveBlur = kNaN;
    input.interactiveOpacity = kNaN;
    input.stretch = Stretch::dismiss;
    return input;
}

// Progress 1 squashes tall content to 0.9, while progress 3 would reach 0.7 at that rate and is
// held at 0.8.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeAwareBlurEffectTest,
    ::testing::Values(EffectCase {"far from the target is the full effect", widening(200), 20, 0.1, 0.5, 1},
        EffectCase {"within 40 points it fades linearly", widening(380), 10, 0.55, 0.95, 1},
        EffectCase {"at the target nothing happens", widening(400), 0, 1, 1, 1},
        EffectCase {"shrinking counts the same", widening(420), 10, 0.55, 1.05, 1},
        EffectCase {"without the effect only the stretch blur and opacity", withoutResizeEffect(), 4, 0.8, 1, 1},
        EffectCase {"at rest the stretch blur shows and opacity is capped at 1", atRest(), 3, 1, 1, 1},
        EffectCase {"a dismiss squashes tall content", stretched(Stretch::dismiss, 1, 180), 0, 1, 1, 0.9},
        EffectCase {"the squash stops at 0.8", stretched(Stretch::dismiss, 3, 180), 0, 1, 1, 0.8},
        EffectCase {"a dismiss stretches compact content a little", stretched(Stretch::dismiss, 1, 38), 0, 1, 1, 1.05},
        EffectCase {"a restore stretches compact content", stretched(Stretch::restore, 1, 38), 0, 1, 1, 1.5},
        EffectCase {"a restore barely stretches tall content", stretched(Stretch::restore, 1, 180), 0, 1, 1, 1.02},
        EffectCase {"39 is not taller than the base", stretched(Stretch::restore, 1, 39), 0, 1, 1, 1.5},
        EffectCase {"a tiny progress is no stretch", stretched(Stretch::restore, 0.001, 38), 0, 1, 1, 1},
        EffectCase {"a zero target size neither divides nor counts", zeroTarget(), 0, 1, 1, 1},
        EffectCase {"non-finite inputs are no resize and no stretch", notANumber(), 0, 1, 1, 1}),
    [](const ::testing::TestParamInfo<EffectCase>& testInfo) {
        std::string name;
        for (const char* c = testInfo.param.name; *c != '\0'; ++c) {
            // GoogleTest accepts only letters, digits and underscores here, and names must stay
            // unique after the replacement. The cast matters because isalnum is undefined for
            // negative char values.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(ResizeAwareBlurModifierTest, PropertiesRecomputeTheEffectAndAnnounceOnlyChanges)
{
    ResizeAwareBlurModifier modifier;
    QSignalSpy changes(&modifier, &ResizeAwareBlurModifier::effectChanged);
    modifier.setProperty("targetWidth", 400);
    modifier.setProperty("targetHeight", 38);
    modifier.setProperty("baseHeight", 38);
    modifier.setProperty("animatedWidth", 400);
    modifier.setProperty("animatedHeight", 38);
    modifier.setProperty("isResizeEffectEnabled", true);
    // The setup may announce several changes on its way, so only the difference from this count is
    // checked.
    const qsizetype atRest = changes.count();
    modifier.setProperty("animatedWidth", 380);
    EXPECT_EQ(changes.count(), atRest + 1);
    EXPECT_NEAR(modifier.blurRadius(), 10, 1e-9);
    EXPECT_NEAR(modifier.effectOpacity(), 0.55, 1e-9);
    modifier.setProperty("swipeInteraction", QStringLiteral("restore"));
    modifier.setProperty("animatedProgress", 1.0);
    EXPECT_NEAR(modifier.scaleY(), 1.5, 1e-9);
    // An unknown interaction name must leave the resize part alone: scaleX is still 380 / 400.
    modifier.setProperty("swipeInteraction", QStringLiteral("sideways"));
    EXPECT_NEAR(modifier.scaleX(), 0.95, 1e-9);
}

} // namespace
} // namespace larkspire
