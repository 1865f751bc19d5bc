/*
 * Converts colour texts between hex and rgb notation and checks the exact result. Hex input gives
 * rgba() with two decimals of alpha, and rgb() or rgba() input gives eight upper-case hex digits.
 * Text that fits neither form gives no value.
 */
#include "Shared/Colors/LocalColorConversion.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct ConversionCase {
    QString input;
    std::optional<QString> converted;
};

class LocalColorConversions : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(LocalColorConversions, ConvertToTheOtherNotation)
{
    EXPECT_EQ(LocalColorConversion::convertedColor(GetParam().input), GetParam().converted)
        << GetParam().input.toStdString();
}

// Short hex digits are doubled, so #f808 has alpha 0x88, and 136 / 255 prints as 0.53. The other
// way, alpha is scaled to a byte and rounded: 0.5 gives 127.5 and so 80, .25 gives 63.75 and so
// 40. The refused cases mark the limits of the grammar: 1 is a valid alpha but 1.0 is not, a
// decimal point needs digits after it, 007 passes but 1000 does not, and no space may stand before
// the bracket.
INSTANTIATE_TEST_SUITE_P(Texts, LocalColorConversions,
    ::testing::Values(ConversionCase {QStringLiteral("#F80"), QStringLiteral("rgba(255, 136, 0, 1.00)")},
        ConversionCase {QStringLiteral("  #ff8800 "), QStringLiteral("rgba(255, 136, 0, 1.00)")},
        ConversionCase {QStringLiteral("#ff880080"), QStringLiteral("rgba(255, 136, 0, 0.50)")},
        ConversionCase {QStringLiteral("#f808"), QStringLiteral("rgba(255, 136, 0, 0.53)")},
        ConversionCase {QStringLiteral("rgb(255, 136, 0)"), QStringLiteral("#FF8800FF")},
        ConversionCase {QStringLiteral("RGB(255,136,0)"), QStringLiteral("#FF8800FF")},
        ConversionCase {QStringLiteral("rgb( 255 , 136 , 0 )"), QStringLiteral("#FF8800FF")},
        ConversionCase {QStringLiteral("rgba(255, 136, 0, 0.5)"), QStringLiteral("#FF880080")},
        ConversionCase {QStringLiteral("rgba(255, 136, 0, .25)"), QStringLiteral("#FF880040")},
        ConversionCase {QStringLiteral("rgba(255, 136, 0, 1)"), QStringLiteral("#FF8800FF")},
        ConversionCase {QStringLiteral("rgba(255, 136, 0, 0.000)"), QStringLiteral("#FF880000")},
        ConversionCase {QStringLiteral("rgb(007, 0, 0)"), QStringLiteral("#070000FF")},
        ConversionCase {QStringLiteral("#abcde"), std::nullopt}, ConversionCase {QStringLiteral("#"), std::nullopt},
        ConversionCase {QStringLiteral("#ggg"), std::nullopt}, ConversionCase {QStringLiteral("ff8800"), std::nullopt},
        ConversionCase {QStringLiteral("rgba(1, 2, 3)"), std::nullopt},
        ConversionCase {QStringLiteral("rgb(1, 2, 3, 0.5)"), std::nullopt},
        ConversionCase {QStringLiteral("rgb(256, 0, 0)"), std::nullopt},
        ConversionCase {QStringLiteral("rgb(1000, 0, 0)"), std::nullopt},
        ConversionCase {QStringLiteral("rgba(1, 2, 3, 1.0)"), std::nullopt},
        ConversionCase {QStringLiteral("rgba(1, 2, 3, 0.)"), std::nullopt},
        ConversionCase {QStringLiteral("rgb (1, 2, 3)"), std::nullopt},
        ConversionCase {QStringLiteral("orange"), std::nullopt}));

// The order is red, green, blue, alpha, whereas QColor reads eight hex digits with alpha first.
// The parsed alpha keeps its full precision, 128 / 255, and is not the 0.50 shown in the converted
// text.
TEST(LocalColorConversion, ReadsAlphaFromTheLastHexByte)
{
    const auto color = LocalColorConversion::color(QStringLiteral("#ff880080"));
    ASSERT_TRUE(color);
    EXPECT_DOUBLE_EQ(color->alpha, 128.0 / 255.0);
    EXPECT_EQ(
        LocalColorConversion::color(QStringLiteral("#F80")), LocalColorConversion::color(QStringLiteral("#FF8800")));
}

} // namespace
} // namespace larkspire
