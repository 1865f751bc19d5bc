#pragma once

// The language of the application's own texts: the system's preferred languages, or English (stored as "en").
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class LarkspireLanguage { system, english };

template <> struct StringEnumeration<LarkspireLanguage> : StringEnumerationCases<LarkspireLanguage, 2> {
    static constexpr Table cases {{{LarkspireLanguage::system, "system"}, {LarkspireLanguage::english, "en"}}};
};

} // namespace larkspire
