#pragma once

// The ISO 4217 currencies ICU knows, their fraction digits, and amounts
// written for people in the user's locale. Independent of region settings
// except for the formatting.

#include "ExactDecimal.h"

#include <QString>

namespace larkspire::CurrencyCatalogue {

// Exactly one of ICU's ISO codes, case as written ("USD", not "usd").
bool isKnown(const QString& code);
// 2 for USD, 0 for JPY, 3 for KWD; -1 for an unknown code.
int fractionDigits(const QString& code);
// "$12.34" for 12.34 USD in the default locale (QLocale()).
QString formatted(const ExactDecimal& amount, const QString& code);

} // namespace larkspire::CurrencyCatalogue
