#pragma once

// An exact decimal amount: an integer mantissa times a power of ten, with
// checked arithmetic (an operation whose result does not fit answers none
// instead of wrapping). Money is held in it, never in a floating-point number.

#include <QString>

#include <compare>
#include <optional>

namespace larkspire {

class ExactDecimal {
public:
    ExactDecimal() = default;
    // `mantissa` × 10^`exponent`.
    ExactDecimal(qint64 mantissa, int exponent);

    // A JSON number's text ("12.34", "-0.5", "1e3"); none when it is not one or does not fit.
    static std::optional<ExactDecimal> fromText(QStringView text);
    // `minorUnits` / 10^`fractionDigits`: 1234 with 2 digits is 12.34.
    static ExactDecimal fromMinorUnits(qint64 minorUnits, int fractionDigits);

    std::optional<ExactDecimal> plus(const ExactDecimal& other) const;
    bool isNegative() const { return mantissa_ < 0; }
    bool isZero() const { return mantissa_ == 0; }
    // The exact digits as a JSON number: "12.34", "0", "1500".
    QString toText() const;
    double toDouble() const;

    // By value: 1.5 equals 1.50.
    bool operator==(const ExactDecimal& other) const;

private:
    void normalise();

    qint64 mantissa_ = 0;
    int exponent_ = 0;
};

} // namespace larkspire
