#pragma once

// The language of the application's own texts: the system's preferred languages, or English (stored as "en").
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class LarkspireLanguage { system, english };

template <> struct RawValueCases<LarkspireLanguage> {
    static constexpr std::array cases {
        RawValueCase {LarkspireLanguage::system, u"system"},
        RawValueCase {LarkspireLanguage::english, u"en"},
    };
};

} // namespace larkspire
