/*
 * Implements decimal amounts as a 64-bit mantissa and a power of ten. Every constructed value
 * passes through normalise, which gives equal amounts the same two fields; comparison depends on
 * that. Reading and adding use overflow-checked steps and give none when a step does not fit.
 */
#include "ExactDecimal.h"

#include <limits>

namespace larkspire {

namespace {

// Exponents further out than this are not amounts.
constexpr int exponentLimit = 64;

std::optional<qint64> timesPowerOfTen(qint64 value, int power)
{
    for (int step = 0; step < power; ++step) {
        if (__builtin_mul_overflow(value, qint64(10), &value)) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

ExactDecimal::ExactDecimal(qint64 mantissa, int exponent) : mantissa_(mantissa), exponent_(exponent)
{
    normalise();
}

// Moves trailing zeros into the exponent, so 1.50 (150, -2) becomes (15, -1). Zero needs its own
// case, as it divides by ten forever.
void ExactDecimal::normalise()
{
    if (mantissa_ == 0) {
        exponent_ = 0;
        return;
    }
    while (mantissa_ % 10 == 0) {
        mantissa_ /= 10;
        ++exponent_;
    }
}

ExactDecimal ExactDecimal::fromMinorUnits(qint64 minorUnits, int fractionDigits)
{
    return ExactDecimal(minorUnits, -fractionDigits);
}

// Collects all digits into one mantissa and lowers the exponent for each digit after the point:
// "1.5e3" gives 15 with exponent -1 + 3 = 2.
std::optional<ExactDecimal> ExactDecimal::fromText(QStringView text)
{
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == u'-';
    if (negative) {
        ++at;
    }
    qint64 mantissa = 0;
    int exponent = 0;
    qsizetype integerDigits = 0;
    auto addDigit = [&mantissa](QChar digit) {
        return !__builtin_mul_overflow(mantissa, qint64(10), &mantissa)
            && !__builtin_add_overflow(mantissa, qint64(digit.unicode() - u'0'), &mantissa);
    };
    // JSON's grammar: no leading zeros, no bare point, no plus sign.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        // A digit after a lone leading zero, as in "01", is refused.
        if (integerDigits == 1 && mantissa == 0) {
            return std::nullopt;
        }
        if (!addDigit(text[at++])) {
            return std::nullopt;
        }
        ++integerDigits;
    }
    if (integerDigits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && text[at] == u'.') {
        ++at;
        const qsizetype start = at;
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
            if (!addDigit(text[at++])) {
                return std::nullopt;
            }
            --exponent;
        }
        if (at == start) {
            return std::nullopt;
        }
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == u'-';
        if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
            ++at;
        }
        const qsizetype start = at;
        int written = 0;
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
            written = written * 10 + (text[at++].unicode() - u'0');
            // Stopping here keeps `written` far from overflow however many digits follow.
            if (written > exponentLimit * 2) {
                return std::nullopt;
            }
        }
        if (at == start) {
            return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size() || exponent < -exponentLimit || exponent > exponentLimit) {
        return std::nullopt;
    }
    // The mantissa was built without its sign and cannot be below zero, so negating it cannot
    // overflow.
    return ExactDecimal(negative ? -mantissa : mantissa, exponent);
}

// Scales the coarser mantissa up to the finer exponent, since scaling down could lose digits. For
// 12.34 + 1.5, 15 becomes 150 and the sum 1384 with exponent -2 is 13.84.
std::optional<ExactDecimal> ExactDecimal::plus(const ExactDecimal& other) const
{
    const ExactDecimal& finer = exponent_ <= other.exponent_ ? *this : other;
    const ExactDecimal& coarser = exponent_ <= other.exponent_ ? other : *this;
    const std::optional<qint64> aligned = timesPowerOfTen(coarser.mantissa_, coarser.exponent_ - finer.exponent_);
    qint64 sum = 0;
    if (!aligned || __builtin_add_overflow(*aligned, finer.mantissa_, &sum)) {
        return std::nullopt;
    }
    return ExactDecimal(sum, finer.exponent_);
}

QString ExactDecimal::toText() const
{
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    QString digits = QString::number(mantissa_ < 0 ? -quint64(mantissa_) : quint64(mantissa_));
    if (exponent_ >= 0) {
        digits += QString(exponent_, u'0');
    } else {
        const int fraction = -exponent_;
        // Pads so that a digit stands before the point: 5 with exponent -2 becomes "005", then
        // "0.05".
        if (digits.size() <= fraction) {
            digits.prepend(QString(fraction - digits.size() + 1, u'0'));
        }
        digits.insert(digits.size() - fraction, u'.');
    }
    return mantissa_ < 0 ? u'-' + digits : digits;
}

double ExactDecimal::toDouble() const
{
    // Going through text leaves a single rounding, done by the parser.
    return toText().toDouble();
}

bool ExactDecimal::operator==(const ExactDecimal& other) const
{
    return mantissa_ == other.mantissa_ && exponent_ == other.exponent_;
}

} // namespace larkspire
