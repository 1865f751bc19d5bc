#pragma once

// What the file converter does when its result would overwrite a file.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FileConverterExistingFileBehavior { createUniqueName, replace, ask };

template <> struct RawValueCases<FileConverterExistingFileBehavior> {
    static constexpr std::array cases {
        RawValueCase {FileConverterExistingFileBehavior::createUniqueName, u"createUniqueName"},
        RawValueCase {FileConverterExistingFileBehavior::replace, u"replace"},
        RawValueCase {FileConverterExistingFileBehavior::ask, u"ask"},
    };
};

} // namespace larkspire
