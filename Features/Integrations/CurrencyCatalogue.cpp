/*
 * Answers questions about currency codes from ICU's tables and formats amounts through ICU's C
 * interface. The codes are read into a set on first use and kept for the life of the program;
 * isKnown looks there, and fractionDigits asks isKnown first. formatted skips that check and falls
 * back to plain text when ICU reports an error.
 */
#include "CurrencyCatalogue.h"

#include <QLocale>
#include <QSet>

#include <unicode/ucurr.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <memory>

namespace larkspire::CurrencyCatalogue {

namespace {

const QSet<QString>& isoCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* list = ucurr_openISOCurrencies(UCURR_ALL, &status);
        if (U_FAILURE(status)) {
            return all;
        }
        int32_t length = 0;
        while (const char* code = uenum_next(list, &length, &status)) {
            if (U_FAILURE(status)) {
                break;
            }
            all.insert(QString::fromLatin1(code, length));
        }
        uenum_close(list);
        return all;
    }();
    return codes;
}

// Makes a copy, so the null-terminated pointer given to ICU stays valid as long as the returned
// string lives.
std::u16string utf16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

} // namespace

bool isKnown(const QString& code)
{
    return code.size() == 3 && isoCodes().contains(code);
}

int fractionDigits(const QString& code)
{
    if (!isKnown(code)) {
        return -1;
    }
    const std::u16string units = utf16(code);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t digits = ucurr_getDefaultFractionDigits(units.c_str(), &status);
    return U_SUCCESS(status) ? digits : -1;
}

QString formatted(const ExactDecimal& amount, const QString& code)
{
    const QByteArray locale = QLocale().name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_CURRENCY, nullptr, 0, locale.constData(), nullptr, &status), &unum_close);
    const std::u16string units = utf16(code);
    if (U_SUCCESS(status)) {
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, units.c_str(), int32_t(units.size()), &status);
    }
    // ICU gets the amount as decimal text, which keeps it from being rounded through a double.
    const QByteArray digits = amount.toText().toLatin1();
    UChar buffer[128];
    const int32_t length = U_SUCCESS(status)
        ? unum_formatDecimal(format.get(), digits.constData(), digits.size(), buffer, 128, nullptr, &status)
        : 0;
    // ICU reports the length it needs even when the buffer is too small. The fallback is the
    // digits and the code, such as "12.34 USD".
    if (U_FAILURE(status) || length <= 0 || length > 128) {
        return amount.toText() + u' ' + code;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace larkspire::CurrencyCatalogue
