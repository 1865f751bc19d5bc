#pragma once

// Character rules shared by the stores' argument checks.

#include <QChar>

namespace larkspire {

// Line feed, vertical tab, form feed, carriage return, next line, line separator, paragraph separator.
inline bool isLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == 0x0A || unit == 0x0B || unit == 0x0C || unit == 0x0D || unit == 0x85 || unit == 0x2028
        || unit == 0x2029;
}

} // namespace larkspire
